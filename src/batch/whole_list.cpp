#include "batch/whole_list.h"

#include "app/notify.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "batch/list_export.h"
#include "batch/list_host.h"
#include "batch/progress.h"
#include "naming/rename_by_template.h"
#include "naming/tag_comment.h"
#include "platform/pm/pmwin.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"
#include "settings/tag_codepage.h"

#include <algorithm>
#include <cerrno>

namespace {

// The strings and the notification setting of one operation.
struct OperationTexts {
    ULONG confirmCaption; // 0: no confirmation
    ULONG confirmText;
    ULONG notifyCaption;
    ULONG partialText; // formatted with the count of successes
    ULONG fullText;
    USHORT notifySetting;
};

constexpr OperationTexts ApplyTexts = {60, 61, 63, 64, 65, SettingNotifySave};
constexpr OperationTexts RemoveTexts = {72, 73, 74, 75, 76, SettingNotifyRemove};
constexpr OperationTexts RenameTexts = {0, 0, 69, 70, 71, SettingNotifyRename};

// Progress texts, formatted with the path.
constexpr ULONG StrNoTagToRemove = 13;
constexpr ULONG StrWritingTag = 15;
constexpr ULONG StrRenaming = 16;
constexpr ULONG StrRemovingTag = 17;
// A file that could not be renamed: the old path and the error number.
constexpr ULONG StrErrorCaption = 9;
constexpr ULONG StrCannotRename = 68;
// A file whose new name is another hard link of its own: the old path, the new one.
constexpr ULONG StrNameOfTheSameFile = 147;

constexpr USHORT LongestLimit = 260;

bool confirmed(const ListHost& host, const OperationTexts& texts) {
    ULONG answer =
        WinMessageBox(HWND_DESKTOP, host.mainWindow(), ResourceString(texts.confirmText).text,
                      ResourceString(texts.confirmCaption).text, 0,
                      MB_OKCANCEL | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE);
    return answer == MBID_OK;
}

void tellCount(const ListHost& host, const OperationTexts& texts, ULONG succeeded) {
    if (!host.settings().getFlag(texts.notifySetting))
        return;
    const char* caption = ResourceString(texts.notifyCaption).text;
    if (succeeded < host.fileCount())
        notify(caption, ResourceString(texts.partialText).text, succeeded);
    else
        notify(caption, "%s", ResourceString(texts.fullText).text);
}

// The frame of every operation. step(file, index, operation) handles the file of entry index,
// held as the window's current file, and returns whether it succeeded.
template <typename Step>
void overEveryFile(ListHost& host, const OperationTexts& texts, Step step) {
    if (host.mainWindow() == 0 || host.fileCount() == 0)
        return;
    if (texts.confirmCaption != 0 && !confirmed(host, texts))
        return;
    host.setCurrentFile(nullptr);
    LongOperation operation(host.mainWindow());
    ULONG succeeded = 0;
    for (ULONG j = 0; j < host.fileCount(); ++j) {
        host.setCurrentFile(host.loadFile(entryText(host.fileList(), j)));
        if (step(*host.currentFile(), j, operation))
            ++succeeded;
        host.setCurrentFile(nullptr);
    }
    tellCount(host, texts, succeeded);
    host.showCurrent();
}

TagPadding padding() {
    return fillWithSpaces ? TagPadding::Spaces : TagPadding::Zeros;
}

// The length limit of new names: setting 31 (kept within 1..260) while setting 30 is on.
USHORT renameLimit(const SettingsRegistry& settings) {
    if (!settings.getFlag(SettingRenameLimitLength))
        return 0;
    return USHORT(std::clamp<LONG>(settings.getInt(SettingRenameLength), 1, LongestLimit));
}

// The error number told for a file that got no new name.
int renameError(const RenameResult& result) {
    switch (result.outcome) {
    case RenameOutcome::RenameFailed:
        return result.fileRename.error;
    case RenameOutcome::NoFreeName:
        return EEXIST;
    case RenameOutcome::UnusableName: // empty, "." or ".."
    case RenameOutcome::NotRegular:
        return EINVAL;
    default:
        return ENAMETOOLONG; // the extension reaches the limit, or the path is too long
    }
}

// Renames the file of entry index, which then holds the new path. Returns whether the file has
// its new name; entryPath is set to the path the entry holds afterwards. numbers: those the
// run has given out so far.
bool renameEntry(ListHost& host, AudioFile& file, ULONG index, NameNumbers& numbers,
                 std::string& entryPath) {
    const SettingsRegistry& settings = host.settings();
    std::string oldPath = file.path;
    RenameResult result =
        renameTemplated(file, host.genres(), settings.getString(SettingRenameTemplate),
                        settings.getFlag(SettingRenameReplaceSpaces) != 0, renameLimit(settings),
                        &tagCodePageOf(settings), &numbers);
    if (result.outcome == RenameOutcome::TakenBySameFile) {
        showError(ResourceString(StrErrorCaption).text, ResourceString(StrNameOfTheSameFile).text,
                  oldPath.c_str(), result.newPath.c_str());
        entryPath = oldPath;
        return false;
    }
    if (!result.succeeded()) {
        showError(ResourceString(StrErrorCaption).text, ResourceString(StrCannotRename).text,
                  oldPath.c_str(), renameError(result));
        entryPath = oldPath;
        return false;
    }
    if (result.outcome == RenameOutcome::Renamed || result.outcome == RenameOutcome::AlreadyNamed)
        host.reportRenamed(result.fileRename, file.path);
    HWND list = host.fileList();
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(index), MPFROMP(file.path.c_str()));
    WinSendMsg(list, EM_SETFIRSTCHAR, MPFROMSHORT(0), 0);
    entryPath = file.path;
    return true;
}

// The combo box's entry field shows the selected entry's text, which may be a new name.
void showSelectedText(const ListHost& host) {
    HWND list = host.fileList();
    LONG selected =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    if (selected != LIT_NONE)
        WinSetWindowText(list, entryText(list, ULONG(selected)).c_str());
}

} // namespace

void applyTagToAll(ListExport& list) {
    ListHost& host = *list.host;
    overEveryFile(host, ApplyTexts, [&](AudioFile& file, ULONG, LongOperation& operation) {
        host.storeFilledFields();
        TagWriteResult result =
            writeTagExpanded(file, host.genres(), padding(), &tagCodePageOf(host.settings()));
        host.reportTagWrite(result, file.path);
        operation.progress(StrWritingTag, file.path);
        return result.succeeded();
    });
}

void removeAllTags(ListExport& list) {
    ListHost& host = *list.host;
    overEveryFile(host, RemoveTexts, [&](AudioFile& file, ULONG, LongOperation& operation) {
        if (!file.hasTag) {
            operation.progress(StrNoTagToRemove, file.path);
            return false;
        }
        TagRemoveResult result = file.removeTag();
        host.reportTagRemove(result, file.path);
        operation.progress(StrRemovingTag, file.path);
        return result.outcome == TagRemoveOutcome::Removed;
    });
}

void renameAll(ListExport& list) {
    ListHost& host = *list.host;
    if (host.mainWindow() == 0 || host.fileCount() == 0)
        return;
    list.pathWidth = 0;
    NameNumbers numbers;
    overEveryFile(host, RenameTexts, [&](AudioFile& file, ULONG index, LongOperation& operation) {
        operation.progress(StrRenaming, file.path);
        std::string entryPath;
        bool renamed = renameEntry(host, file, index, numbers, entryPath);
        list.raisePathWidth(entryPath);
        return renamed;
    });
    showSelectedText(host);
}
