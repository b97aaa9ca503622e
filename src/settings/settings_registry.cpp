#include "settings/settings_registry.h"

#include "base/globals.h"
#include "platform/prf/prf.h"
#include "settings/setting.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether a missing file of that name could be created: it is no dangling symbolic link (the
// profile store does not create through one) and its directory exists and may be written to.
// Lets inspection report the status a normal run would get without creating the file.
bool couldCreate(const std::string& file) {
    std::size_t slash = file.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    struct stat st;
    return ::lstat(file.c_str(), &st) != 0 && ::stat(dir.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

} // namespace

SettingsRegistry::SettingsRegistry(Setting* const* settingList, PCSZ profileFile,
                                   ULONG expectedVersion, ProfileAccess access)
    : profileFile_(profileFile ? profileFile : ""), settingList_(settingList), access_(access) {
    for (Setting* const* s = settingList_; *s != nullptr; ++s) {
        (*s)->reset();
    }
    open(expectedVersion);
}

// Opens the profile and reads every setting unless the version stamp says otherwise.
void SettingsRegistry::open(ULONG expectedVersion) {
    // A name the system cannot hold (a -i folder too long) is not used, as an unusable folder.
    if (profileFile_.size() > std::size_t(MaxPathLength)) {
        openStatus_ = OpenFailed;
        return;
    }
    struct stat st;
    bool isNew = ::stat(profileFile_.c_str(), &st) != 0 && errno == ENOENT;
    if (isNew) {
        openStatus_ = NewProfile;
        if (access_ == ProfileAccess::ReadOnly) {
            // Nothing to read, and inspection creates no file.
            if (!couldCreate(profileFile_)) {
                openStatus_ = OpenFailed;
            }
            return;
        }
    }
    profileHandle_ = PrfOpenProfile(0, profileFile_.c_str());
    if (profileHandle_ == 0) {
        openStatus_ = OpenFailed;
        return;
    }
    if (!isNew && expectedVersion != 0) {
        profileVersion_ =
            static_cast<ULONG>(PrfQueryProfileInt(profileHandle_, "Profile", "Version", 0));
        stampWritten_ = profileVersion_;
        if (profileVersion_ == 0) {
            openStatus_ = NoVersion;
        } else if (profileVersion_ != expectedVersion) {
            // Every setting is written at the end by this version, so the file then carries
            // its stamp: keeping the old one discarded the settings again at every start.
            stampWritten_ = expectedVersion;
            openStatus_ = VersionMismatch;
            return;
        }
    }
    for (Setting* const* s = settingList_; *s != nullptr; ++s) {
        (*s)->read(profileHandle_);
    }
}

SettingsRegistry::~SettingsRegistry() {
    save();
    discard();
}

void SettingsRegistry::discard() {
    if (profileHandle_ != 0) {
        PrfCloseProfile(profileHandle_);
    }
    profileHandle_ = 0;
}

BOOL SettingsRegistry::save() {
    if (profileHandle_ == 0 || access_ == ProfileAccess::ReadOnly) {
        return 0;
    }
    if (stampWritten_ != 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(stampWritten_));
        PrfWriteProfileString(profileHandle_, "Profile", "Version", text);
    }
    for (Setting* const* s = settingList_; *s != nullptr; ++s) {
        (*s)->write(profileHandle_);
    }
    return 1;
}

Setting* SettingsRegistry::find(USHORT id) const {
    for (Setting* const* s = settingList_; *s != nullptr; ++s) {
        if ((*s)->id == id) {
            return *s;
        }
    }
    return nullptr;
}

PCSZ openStatusName(LONG status) {
    switch (status) {
    case OpenOk:
        return "OpenOk";
    case OpenFailed:
        return "OpenFailed";
    case VersionMismatch:
        return "VersionMismatch";
    case NewProfile:
        return "NewProfile";
    case NoVersion:
        return "NoVersion";
    default:
        return "unknown";
    }
}
