/*
 * Turns the demo's command line into a scene and shows it. A notice goes through the same notify
 * call and settings lookup that other callers use, so a throwaway registry holding the chosen
 * style is made current for that one call.
 */
#include "about/demo/demo_scenes.h"

#include "about/about_dialog.h"
#include "app/notify.h"
#include "platform/pm/pmwin.h"
#include "settings/current_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* DefaultNoticeText = "12 files were added to the list.";
// The demo never reads or writes a profile: it only needs setting 24.
constexpr const char* NoProfile = "/proc/tarvo-demo/tarvo.ini";

// Base 0 accepts prefixes: "0x10" gives 16 and "010" gives 8. Empty text and trailing characters,
// as in "2x", are refused.
bool parseStyle(const char* text, long& style) {
    char* end = nullptr;
    style = std::strtol(text, &end, 0);
    return end != text && *end == '\0';
}

void showNotice(const DemoScene& scene) {
    IntSetting style(SettingNotifyStyle, "Notify", "Style", 1);
    Setting* list[] = {&style, nullptr};
    SettingsRegistry registry(list, NoProfile, 0, ProfileAccess::ReadOnly);
    registry.setInt(SettingNotifyStyle, static_cast<LONG>(scene.style));
    // The current settings are a pointer to this local registry, so it must be cleared before the
    // function returns and the registry is destroyed.
    setCurrentSettings(&registry);
    // The text is passed as a value, not as the format, so a percent sign typed by the user stays
    // literal.
    notify("Tarvo", "%s", scene.text.c_str());
    setCurrentSettings(nullptr);
}

} // namespace

DemoScene parseDemoArguments(int argc, char** argv) {
    DemoScene scene;
    if (argc == 2 && std::strcmp(argv[1], "--about") == 0) {
        scene.kind = DemoScene::about;
    } else if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--notice") == 0 &&
               parseStyle(argv[2], scene.style)) {
        scene.kind = DemoScene::notice;
        scene.text = argc == 4 ? argv[3] : DefaultNoticeText;
    }
    return scene;
}

void showDemoScene(const DemoScene& scene) {
    if (scene.kind == DemoScene::about)
        AboutDialog(HWND_DESKTOP);
    else if (scene.kind == DemoScene::notice)
        showNotice(scene);
}

const char* demoUsage() {
    return "usage: tarvo-demo --about\n"
           "       tarvo-demo --notice STYLE [TEXT]\n"
           "  STYLE is setting 24: 0 message box, 1 timed notice, 2 three beeps\n";
}
