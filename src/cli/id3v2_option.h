// Whether a tarvo-cli command tags files that also have an ID3v2 tag: with --id3v2-files, else
// as setting 37 of the profile that -iDIR chooses says (read only; a profile that cannot be
// used gives the default, off).
#pragma once

#include "audio/audio_file.h"
#include "cli/command_line.h"

class SettingsRegistry;

// The option that tags such files whatever the profile says.
inline constexpr const char* Id3v2FilesOption = "--id3v2-files";

// Tagged with the option, else settings' setting 37 (the profile read when settings is
// nullptr).
Id3v2Files commandId3v2Files(const CommandLine& line, const SettingsRegistry* settings);
