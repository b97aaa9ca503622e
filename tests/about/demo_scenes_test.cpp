// The developer's demo: its command line, and that each scene shows what it names.
#include "about/demo/demo_scenes.h"
#include "base/globals.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The style is compared only when the parsed scene is a notice; in other rows it has no effect.
struct ArgumentCase {
    std::vector<const char*> arguments;
    DemoScene::Kind kind;
    long style;
};

// A style may be decimal or hexadecimal: 0x101 is read as 257. A missing or non-numeric style, or
// an extra argument after --about, gives usage.
const ArgumentCase Arguments[] = {
    {{"tarvo-demo", "--about"}, DemoScene::about, 1},
    {{"tarvo-demo", "--notice", "0"}, DemoScene::notice, 0},
    {{"tarvo-demo", "--notice", "2", "text"}, DemoScene::notice, 2},
    {{"tarvo-demo", "--notice", "0x101"}, DemoScene::notice, 0x101},
    {{"tarvo-demo", "--notice"}, DemoScene::usage, 1},
    {{"tarvo-demo", "--notice", "one"}, DemoScene::usage, 1},
    {{"tarvo-demo", "--about", "extra"}, DemoScene::usage, 1},
    {{"tarvo-demo"}, DemoScene::usage, 1},
};

TEST(DemoScenes, CommandLine) {
    for (const ArgumentCase& c : Arguments) {
        std::vector<char*> argv;
        for (const char* a : c.arguments)
            argv.push_back(const_cast<char*>(a));
        // argv.back() needs at least one argument, so each row starts with a program name.
        SCOPED_TRACE(std::to_string(argv.size()) + " arguments, last " + argv.back());
        DemoScene scene = parseDemoArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(scene.kind, c.kind);
        if (scene.kind == DemoScene::notice) {
            EXPECT_EQ(scene.style, c.style);
        }
    }
}

TEST(DemoScenes, EachSceneShowsWhatItNames) {
    // Loaded before the driver is installed, so a failure here returns with no driver to detach.
    ASSERT_EQ(DosLoadModule(nullptr, 0, TARVO_BIN_DIR "/english.dll", &languageModuleHandle),
              NO_ERROR);
    HeadlessDriver driver;
    driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
    setCurrentDriver(&driver);

    std::string aboutTitle;
    // The title can be read only while the box is open, so a step queued before the scene copies
    // it out.
    driver.then([&](HWND dialog) {
        char title[64] = "";
        WinQueryWindowText(dialog, sizeof title, title);
        aboutTitle = title;
    });
    driver.click(DID_OK);
    showDemoScene({DemoScene::about, 1, ""});
    EXPECT_EQ(aboutTitle, "About Tarvo");

    showDemoScene({DemoScene::notice, 0, "boxed"});
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text, "boxed");
    showDemoScene({DemoScene::notice, 1, "timed"});
    // The clock's total is compared, 5 * 40 = 200, so time added by the earlier scenes would show
    // here too.
    EXPECT_EQ(driver.currentTime(), 5u * 40u);
    showDemoScene({DemoScene::notice, 2, "beeped"});
    EXPECT_EQ(driver.beeps.size(), 3u);

    // The driver is a local object, so it is detached before it goes out of scope. Zeroing the
    // global handle keeps it from naming a freed module.
    setCurrentDriver(nullptr);
    DosFreeModule(languageModuleHandle);
    languageModuleHandle = 0;
}

} // namespace
