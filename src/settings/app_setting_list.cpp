// The application's settings, in registration order (the order in which they are reset,
// read and written). Ids, sections, keys and defaults are fixed: earlier profiles must still
// be read.
#include "platform/work/work_pool.h"
#include "settings/app_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"

namespace {

// Keep/Info: title artist album year genre comment, six 32-bit little-endian flags.
constexpr BYTE keepInfoDefault[KeepInfoLength] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                                  1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
// List/Include: the first eight columns, no header or footer lines.
constexpr BYTE listIncludeDefault[ListIncludeLength] = {1, 1, 1, 1, 1, 1, 1, 1,
                                                        0, 0, 0, 0, 0, 0, 0};
// Window/BackgroundColor: red 224, green 192, blue 128.
constexpr BYTE backgroundColorDefault[BackgroundColorLength] = {0x80, 0xC0, 0xE0, 0x00};
// Both placement blocks default to zeros, which is also what getWindowPlacement takes a stored
// block of another length to be.
constexpr BYTE windowSwpDefault[WindowSwpLength] = {};
constexpr BYTE windowUsDefault[WindowUsLength] = {};

StringSetting workDirectory(SettingWorkDirectory, "Directories", "Work", "");
BoolSetting filenameToTitle(SettingFilenameToTitle, "Extras", "FilenameToTitle", 1);
StringSetting genresFile(SettingGenresFile, "Extras", "Genresfile", "genres.txt");
StringSetting language(SettingLanguage, "Extras", "Language", "english");
StringSetting languageHelp(SettingLanguageHelp, "Extras", "LanguageHelp", "english");
BoolSetting customFileDialog(SettingCustomFileDialog, "Extras", "CustomFileDialog", 1);
BoolSetting noInvalidMp3Warning(SettingNoInvalidMp3Warning, "Extras", "NoInvalidMP3Warning", 0);
BoolSetting onlyReadonly(SettingOnlyReadonly, "Extras", "OnlyReadonly", 0);
StringSetting playerCommand(SettingPlayerCommand, "Extras", "Playercommand", "");
BoolSetting showButtons(SettingShowButtons, "Extras", "ShowButtons", 1);
BoolSetting showFileinfo(SettingShowFileinfo, "Extras", "ShowFileinfo", 1);
BoolSetting showToolbar(SettingShowToolbar, "Extras", "ShowToolbar", 1);
BinarySetting keepInfo(SettingKeepInfo, "Keep", "Info", keepInfoDefault, KeepInfoLength);
BoolSetting keepAdjustTrack(SettingKeepAdjustTrack, "Keep", "AdjustTrack", 1);
BoolSetting keepOnlyIfMissing(SettingKeepOnlyIfMissing, "Keep", "OnlyIfMissing", 1);
BoolSetting keepTagInfo(SettingKeepTagInfo, "Keep", "TagInfo", 0);
BoolSetting listAutoSize(SettingListAutoSize, "List", "AutoSize", 1);
BinarySetting listInclude(SettingListInclude, "List", "Include", listIncludeDefault,
                          ListIncludeLength);
StringSetting listFile(SettingListFile, "List", "File", "mp3list.txt");
BoolSetting listOnlyTagged(SettingListOnlyTagged, "List", "OnlyTagged", 0);
BoolSetting notifyList(SettingNotifyList, "Notify", "List", 1);
BoolSetting notifyLoad(SettingNotifyLoad, "Notify", "Load", 1);
BoolSetting notifyRemove(SettingNotifyRemove, "Notify", "Remove", 1);
BoolSetting notifyRename(SettingNotifyRename, "Notify", "Rename", 1);
BoolSetting notifySave(SettingNotifySave, "Notify", "Save", 1);
IntSetting notifyStyle(SettingNotifyStyle, "Notify", "Style", NotifyStyleTimedNotice);
BinarySetting backgroundColor(SettingBackgroundColor, "Window", "BackgroundColor",
                              backgroundColorDefault, BackgroundColorLength);
StringSetting fontNameSize(SettingFontNameSize, "Window", "FontNameSize", "10.Helv");
BinarySetting windowSwp(SettingWindowSwp, "Window", "SWP", windowSwpDefault, WindowSwpLength);
BinarySetting windowUs(SettingWindowUs, "Window", "US", windowUsDefault, WindowUsLength);
StringSetting renameTemplate(SettingRenameTemplate, "Rename", "Template", "$T");
BoolSetting renameLimitLength(SettingRenameLimitLength, "Rename", "LimitLength", 0);
IntSetting renameLength(SettingRenameLength, "Rename", "Length", 31);
BoolSetting renameReplaceSpaces(SettingRenameReplaceSpaces, "Rename", "ReplaceSpaces", 1);
// The last pattern of Tag from file name; profiles of before it lack the key.
StringSetting renamePattern(SettingRenamePattern, "Rename", "Pattern", "$A - $T");
// The character set of ID3v1 texts; profiles of before it simply lack the key.
StringSetting tagCodepage(SettingTagCodepage, "Extras", "TagCodepage", "ISO-8859-1");
// Files that also have an ID3v2 tag get their ID3v1 tag read and written; off, as before it.
BoolSetting tagId3v2Files(SettingTagId3v2Files, "Extras", "TagId3v2Files", 0);
// How many files the window reads at once (on a network share each waits for round trips);
// profiles of before it lack the key.
IntSetting jobs(SettingJobs, "Extras", "Jobs", LONG(DefaultJobs));
// The undo journal of every change; on, and profiles of before it lack the key.
BoolSetting journal(SettingJournal, "Extras", "Journal", 1);

Setting* const settingList[] = {
    &workDirectory,
    &filenameToTitle,
    &genresFile,
    &language,
    &languageHelp,
    &customFileDialog,
    &noInvalidMp3Warning,
    &onlyReadonly,
    &playerCommand,
    &showButtons,
    &showFileinfo,
    &showToolbar,
    &keepInfo,
    &keepAdjustTrack,
    &keepOnlyIfMissing,
    &keepTagInfo,
    &listAutoSize,
    &listInclude,
    &listFile,
    &listOnlyTagged,
    &notifyList,
    &notifyLoad,
    &notifyRemove,
    &notifyRename,
    &notifySave,
    &notifyStyle,
    &backgroundColor,
    &fontNameSize,
    &windowSwp,
    &windowUs,
    &renameTemplate,
    &renameLimitLength,
    &renameLength,
    &renameReplaceSpaces,
    &renamePattern,
    &tagCodepage,
    &tagId3v2Files,
    &jobs,
    &journal,
    nullptr, // end marker
};

} // namespace

// Each call returns the same static array, so the caller must not free it.
Setting* const* appSettingList() {
    return settingList;
}
