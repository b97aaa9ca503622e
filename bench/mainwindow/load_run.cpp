// The program loading a tree as a whole process, for timing against find(1) the same way
// (compare_find.sh): the main window through the headless driver, started on DIR as the
// program starts on its command line, closed once the start path is listed, the list freed
// with the window. A fresh profile with the default settings, but results told with beeps
// (no notice waits) and no warning about files without a frame header; with --tag-id3v2-files
// also setting 37, which reads the shown file's ID3v2 texts. Prints the number of files listed.
//   mainwindow_load_run DIR [--tag-id3v2-files]
#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/headless/headless_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const bool tagId3v2Files = argc == 3 && std::string(argv[2]) == "--tag-id3v2-files";
    if (argc != 2 && !tagId3v2Files) {
        std::fprintf(stderr, "usage: mainwindow_load_run DIR [--tag-id3v2-files]\n");
        return EXIT_FAILURE;
    }
    std::string pattern = (fs::temp_directory_path() / "tarvo-load-run-XXXXXX").string();
    fs::path profile = ::mkdtemp(pattern.data());
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", profile.c_str());
    HeadlessDriver driver;
    setCurrentDriver(&driver);
    {
        AppSettings settings((profile / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
        settings.setFlag(SettingNoInvalidMp3Warning, 1);
        settings.setFlag(SettingTagId3v2Files, tagId3v2Files ? 1 : 0);
    }
    ULONG listed = 0;
    driver.then([&](HWND) { listed = currentApplication()->fileCount; });
    driver.close();
    int status = Application(argv[1]).run();
    setCurrentDriver(nullptr);
    fs::remove_all(profile);
    std::printf("%lu\n", static_cast<unsigned long>(listed));
    return status;
}
