// setWorkDirectory: the directory is stored without its trailing separator, except the root.
#include "base/globals.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstring>

void AppSettings::setWorkDirectory(PCSZ path) {
    char buffer[PathBufferSize];
    std::strncpy(buffer, path != nullptr ? path : "", sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    std::size_t length = std::strlen(buffer);
    if (length > 1 && buffer[length - 1] == '/') {
        buffer[length - 1] = '\0';
    }
    setString(SettingWorkDirectory, buffer);
}
