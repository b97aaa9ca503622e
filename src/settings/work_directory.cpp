// setWorkDirectory: the directory is stored without its trailing separator, except the root.
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <string>

void AppSettings::setWorkDirectory(PCSZ path) {
    // Whole, however long: a cut path names a directory that does not exist.
    std::string directory = path != nullptr ? path : "";
    if (directory.size() > 1 && directory.back() == '/') {
        directory.pop_back();
    }
    setString(SettingWorkDirectory, directory.c_str());
}
