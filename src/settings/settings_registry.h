// The settings registry: a list of settings bound to one profile file, read once when the
// registry is built and written once when it is destroyed, with typed access by id.
#pragma once

#include "platform/os2types.h"

#include <string>

class Setting;

// Result of opening the profile.
constexpr LONG OpenOk = 0;          // existed with the expected version; every setting read
constexpr LONG OpenFailed = 1;      // could not be opened; defaults; nothing will be written
constexpr LONG VersionMismatch = 2; // another version; no setting read; written at the end
constexpr LONG NewProfile = 3;      // no file existed; it was created; version not checked
constexpr LONG NoVersion = 4;       // existed without a "Version" (or 0); every setting read

// How the registry may use the profile file.
enum class ProfileAccess {
    ReadWrite, // the normal run: a missing file is created, everything is written at the end
    ReadOnly,  // inspection: a missing file is not created (the status is NewProfile when it
               // could be, else OpenFailed) and nothing is ever written
};

class SettingsRegistry {
public:
    // Resets every setting of the null-terminated list, opens profileFile and, unless the file
    // is new or carries another version than expectedVersion (0: no check), reads every
    // setting. A profileFile longer than 259 bytes is not opened (OpenFailed). The list must
    // outlive the registry.
    SettingsRegistry(Setting* const* settingList, PCSZ profileFile, ULONG expectedVersion,
                     ProfileAccess access = ProfileAccess::ReadWrite);
    // save, then close the profile.
    virtual ~SettingsRegistry();

    SettingsRegistry(const SettingsRegistry&) = delete;
    SettingsRegistry& operator=(const SettingsRegistry&) = delete;

    // The first setting of the list with that id, or nullptr.
    Setting* find(USHORT id) const;

    // Typed accessors. Each acts only when the id exists and has the accessor's type; otherwise
    // getters give 0 / the empty text / nullptr and setters change nothing.
    LONG getFlag(USHORT id) const;
    void setFlag(USHORT id, LONG value);
    void toggleFlag(USHORT id); // 1 when it was 0, else 0
    void clearFlag(USHORT id);
    LONG getInt(USHORT id) const;
    void setInt(USHORT id, LONG value);
    // Never nullptr; valid until the next change of that setting.
    PCSZ getString(USHORT id) const;
    void setString(USHORT id, PCSZ text);
    // The block (valid until the next change of that setting) and its length through length
    // when given; nullptr and length 0 for an unknown id or another type.
    const BYTE* getBlock(USHORT id, ULONG* length = nullptr) const;
    void setBlock(USHORT id, const void* bytes, ULONG length);

    // Writes the version stamp read at construction (when not 0) and every setting into the
    // open profile. Returns 1 when written, 0 when no profile is open or access is read-only.
    BOOL save();
    // Closes the profile without writing anything into it, for a run that ends at once; the
    // destruction then writes nothing either.
    void discard();

    PCSZ profileFile() const { return profileFile_.c_str(); }
    HINI profileHandle() const { return profileHandle_; }
    Setting* const* settingList() const { return settingList_; }
    ULONG profileVersion() const { return profileVersion_; }
    LONG openStatus() const { return openStatus_; }

private:
    void open(ULONG expectedVersion);

    std::string profileFile_;
    HINI profileHandle_ = 0;
    Setting* const* settingList_;
    ULONG profileVersion_ = 0;
    ULONG stampWritten_ = 0; // the version written at the end; 0 writes none
    LONG openStatus_ = OpenOk;
    ProfileAccess access_;
};

// The name of a setting's openStatus value ("OpenOk" ...), or "unknown".
PCSZ openStatusName(LONG status);
