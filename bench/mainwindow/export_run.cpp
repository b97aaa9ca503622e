// Export list as a whole process, for the slowfs table (bench/slowfs/measure.py): the main
// window through the headless driver, started on DIR as the program starts on its command
// line, then Export list with auto size (both passes read every file) into a list file in a
// scratch folder, and the window closed. A fresh profile with the default settings, but
// results told with beeps and no warning about files without a frame header. Prints the list
// file.
//   mainwindow_export_run DIR
#include "base/globals.h"
#include "batch/list_export_dialog.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
#include "platform/headless/headless_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mainwindow_export_run DIR\n");
        return EXIT_FAILURE;
    }
    std::string pattern = (fs::temp_directory_path() / "tarvo-export-run-XXXXXX").string();
    fs::path profile = ::mkdtemp(pattern.data());
    fs::path listFile = profile / "mp3list.txt";
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", profile.c_str());
    HeadlessDriver driver;
    setCurrentDriver(&driver);
    {
        AppSettings settings((profile / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
        settings.setFlag(SettingNoInvalidMp3Warning, 1);
        settings.setFlag(SettingListAutoSize, 1);
        settings.setString(SettingListFile, listFile.c_str());
    }
    driver.chooseMenu(mw::CmdExportList).click(export_dialog::CmdOk).close();
    int status = Application(argv[1]).run();
    setCurrentDriver(nullptr);
    std::cout << std::ifstream(listFile).rdbuf();
    fs::remove_all(profile);
    return status;
}
