#include "batch/whole_list.h"

#include "app/notify.h"
#include "audio/audio_file.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "batch/id3v2_files.h"
#include "batch/list_export.h"
#include "batch/list_host.h"
#include "batch/make_plan.h"
#include "batch/plan_dialog.h"
#include "batch/plan_rename.h"
#include "batch/plan_tag.h"
#include "batch/plan_text.h"
#include "batch/plan_undo.h"
#include "batch/progress.h"
#include "batch/result_dialog.h"
#include "batch/run_plan.h"
#include "batch/values_from_id3v2.h"
#include "batch/values_from_name.h"
#include "batch/window_journal.h"
#include "journal/journal_location.h"
#include "journal/journal_reader.h"
#include "naming/rename_dialog.h"
#include "naming/tag_from_name_dialog.h"
#include "platform/dos/beep.h"
#include "platform/pm/pmwin.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"
#include "settings/tag_codepage.h"

#include <cstdio>
#include <filesystem>
#include <unordered_map>

namespace {

// The strings and the notification setting of one command.
struct CommandTexts {
    ULONG caption;       // its name: the title of the plan's dialog
    ULONG goButton;      // the text of the dialog's button that runs it (0: none)
    ULONG progress;      // the title while a file is changed, formatted with its path
    ULONG resultCaption; // of the result box and the notice
    ULONG partialText;   // the counts done, not done and left alone, when some were not done
    ULONG fullText;      // the counts done and left alone, when every planned change was made
    USHORT notifySetting;
    JournalCommand journalCommand; // what its entry in the undo journal says
};

constexpr CommandTexts ApplyTexts = {
    60, 211, 15, 63, 64, 65, SettingNotifySave, JournalCommand::ApplyTagToAll};
constexpr CommandTexts RemoveTexts = {
    72, 212, 17, 74, 75, 76, SettingNotifyRemove, JournalCommand::RemoveAllTags};
constexpr CommandTexts RenameTexts = {
    0, 0, 16, 69, 70, 71, SettingNotifyRename, JournalCommand::RenameAll};
constexpr CommandTexts NameTexts = {
    0, 0, 15, 63, 64, 65, SettingNotifySave, JournalCommand::TagFromNames};
constexpr CommandTexts CopyTexts = {
    352, 353, 15, 63, 64, 65, SettingNotifySave, JournalCommand::CopyId3v2ToId3v1};
// Undo: its caption, and that of its result, is string 302 with the name of what it undoes;
// its notice is guarded as that command's is.
constexpr CommandTexts UndoTexts = {302, 303, 304, 302, 305, 306, 0, JournalCommand::Undo};

// Every field of a tag.
constexpr FieldSet AllFields = FieldSet((1u << TagFieldKinds) - 1);

// The title while the listed files are read for the plan, formatted with the path.
constexpr ULONG StrReading = 11;

// The beep of an Undo with nothing to undo (its menu item is disabled then; its key may come
// before the item follows a journal that another program changed).
constexpr ULONG NothingToUndoFrequency = 1000;
constexpr ULONG NothingToUndoDuration = 10;

bool ready(const ListHost& host) {
    return host.mainWindow() != 0 && host.fileCount() != 0;
}

std::string text(ULONG id) {
    return ResourceString(id).text;
}

template <typename... Counts> std::string formatted(ULONG id, Counts... counts) {
    char line[MaxPathLength + 256];
    std::snprintf(line, sizeof line, ResourceString(id).text, counts...);
    return line;
}

PlanShow showOf(const ListHost& host) {
    return {&host.genres(), &tagCodePageOf(host.settings())};
}

TagPadding padding() {
    return fillWithSpaces ? TagPadding::Spaces : TagPadding::Zeros;
}

// Every listed file read, with the wait pointer and the path being read in the title; loaded
// as readFiles takes it.
ReadFiles readListed(const ListHost& host, const FileLoaded& loaded = {}) {
    LongOperation reading(host.mainWindow());
    return readFiles(
        entryTexts(host.fileList()), id3v2FilesOf(host.settings()),
        [&](const std::string& path) { reading.progress(StrReading, path); }, loaded);
}

// The path of the selected entry of the file list, the shown file; "" when none is selected.
std::string selectedPath(const ListHost& host) {
    HWND list = host.fileList();
    LONG selected =
        LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
    return selected != LIT_NONE ? entryText(list, ULONG(selected)) : std::string();
}

// The rule of a tag write over the window's list: padding, genres and tag character set.
TagRule windowRule(const ListHost& host) {
    TagRule rule;
    rule.pad = padding();
    rule.genres = &host.genres();
    rule.tagPage = &tagCodePageOf(host.settings());
    return rule;
}

// The window around a run: the progress text of each file changed.
class WindowRun : public RunHooks {
public:
    WindowRun(LongOperation& operation, ULONG progressText)
        : operation(operation), progressText(progressText) {}
    void starting(const PlannedFile& planned) override {
        operation.progress(progressText, planned.path);
    }

private:
    LongOperation& operation;
    ULONG progressText;
};

// Runs plan with the shown file let go, the wait pointer and the progress in the title (the
// title is the program's again afterwards), each change kept in the undo journal first (undoes:
// the entry an undo undoes). A journal that could not be kept is told; the run stopped there.
std::vector<FileResult> runOverList(ListHost& host, const CommandTexts& texts, const Plan& plan,
                                    std::uint64_t undoes = 0) {
    host.releaseCurrentFile();
    CommandJournal journal = windowJournal(host.settings(), texts.journalCommand, undoes);
    std::vector<FileResult> results;
    {
        LongOperation operation(host.mainWindow());
        WindowRun hooks(operation, texts.progress);
        results = runJournaled(plan, hooks, journal);
        journal.finish();
    }
    if (journal.failure().failed())
        showJournalFailure(journal.failure());
    return results;
}

// How a command's result is told.
struct Telling {
    std::string caption;   // of the result box and the notice
    USHORT notifySetting;  // the notice's guard
    bool refusals = false; // files left alone for a refusal are listed too (Undo)
};

Telling tellingOf(const CommandTexts& texts) {
    return {text(texts.resultCaption), texts.notifySetting};
}

// The fields of ticked that the run wrote into the file at path: all of them when it was done
// (or had them already), none when it was left alone or not changed.
FieldSet writtenInto(const Plan& plan, const std::vector<FileResult>& results,
                     const std::string& path, FieldSet ticked) {
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        if (plan.files[i].path == path)
            return results[i].done() || plan.files[i].reason == LeaveReason::Unchanged ? ticked : 0;
    return 0;
}

// The result: a box listing every file that was not changed as planned (or whose change left
// something to tell), else the notice of setting telling.notifySetting. Nothing after a run
// that a journal not kept stopped before it changed anything: its box said so.
void tellResult(const ListHost& host, const CommandTexts& texts, const Telling& telling,
                const Plan& plan, const std::vector<FileResult>& results) {
    std::vector<std::string> lines;
    unsigned done = 0, notDone = 0, notRun = 0;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const FileResult& result = results[i];
        if (result.outcome == RunOutcome::Done)
            ++done;
        else if (result.outcome != RunOutcome::Left)
            ++notDone;
        notRun += result.outcome == RunOutcome::NotRun ? 1 : 0;
        std::string line = resultLine(plan.files[i], result, quietLongName != 0);
        if (line.empty() && telling.refusals && isRefusal(plan.files[i].reason))
            line = planLine(plan.files[i], plan.command, showOf(host));
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    if (done == 0 && notRun == notDone && notRun != 0)
        return;
    unsigned left = unsigned(plan.counts().left);
    if (!lines.empty())
        showRunResult(host.mainWindow(), telling.caption,
                      formatted(texts.partialText, done, notDone, left), lines);
    else if (host.settings().getFlag(telling.notifySetting))
        notify(telling.caption.c_str(), ResourceString(texts.fullText).text, done, left);
}

void tellResult(const ListHost& host, const CommandTexts& texts, const Plan& plan,
                const std::vector<FileResult>& results) {
    tellResult(host, texts, tellingOf(texts), plan, results);
}

// The rename dialog's list: the plan of every listed file under the options being edited.
class RenamePlanPreview : public RenamePreview {
public:
    RenamePlanPreview(const ReadFiles& files, const ListHost& host)
        : files(files), genres(host.genres()), tagPage(tagCodePageOf(host.settings())),
          showing(showOf(host)) {}
    void show(HWND dialog, const RenameOptions& options) override {
        RenameRule rule{options.templateText, options.replaceSpaces, options.limit, &genres,
                        &tagPage};
        plan = planRenames(files, rule);
        WinSetDlgItemText(dialog, rename_dialog::IdSummary, planSummary(plan.counts()).c_str());
        showPlanLines(WinWindowFromID(dialog, rename_dialog::IdNames), plan, showing);
    }

    Plan plan; // the plan shown last

private:
    const ReadFiles& files;
    const GenreList& genres;
    const CodePage& tagPage;
    PlanShow showing;
};

// Each renamed entry takes its file's new path; pathWidth becomes the longest path listed.
void followRenames(ListExport& list, const Plan& plan, const std::vector<FileResult>& results) {
    HWND fileList = list.host->fileList();
    list.pathWidth = 0;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const std::string& path = results[i].done() ? results[i].newPath : plan.files[i].path;
        if (results[i].done()) {
            WinSendMsg(fileList, LM_SETITEMTEXT, MPFROMLONG(ULONG(i)), MPFROMP(path.c_str()));
            WinSendMsg(fileList, EM_SETFIRSTCHAR, MPFROMSHORT(0), 0);
        }
        list.raisePathWidth(path);
    }
}

// The name (after the last "/") of path.
std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Each entry of the list that names a file an undo renamed back takes the old name, in its
// place (entries as listed, relative or not; the journal's paths are absolute).
void followRenamesBack(ListExport& list, const Plan& plan, const std::vector<FileResult>& results) {
    std::unordered_map<std::string, std::string> oldNames; // path now -> the old name
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        if (plan.files[i].action == PlanAction::Rename && results[i].done())
            oldNames[plan.files[i].path] = nameOf(results[i].newPath);
    if (oldNames.empty())
        return;
    HWND fileList = list.host->fileList();
    const std::string folder = workingFolder();
    list.pathWidth = 0;
    const ULONG count = entryCount(fileList);
    for (ULONG i = 0; i < count; ++i) {
        std::string entry = entryText(fileList, i);
        auto found = oldNames.find(journalPathOf(entry, folder));
        if (found != oldNames.end()) {
            entry = entry.substr(0, entry.size() - nameOf(entry).size()) + found->second;
            WinSendMsg(fileList, LM_SETITEMTEXT, MPFROMLONG(i), MPFROMP(entry.c_str()));
            WinSendMsg(fileList, EM_SETFIRSTCHAR, MPFROMSHORT(0), 0);
        }
        list.raisePathWidth(entry);
    }
}

// The combo box's entry field shows the selected entry's text, which may be a new name.
void showSelectedText(const ListHost& host) {
    if (std::string path = selectedPath(host); !path.empty())
        WinSetWindowText(host.fileList(), path.c_str());
}

// Dialog 16's plan and shown file: every listed file planned with the pattern as the dialog's
// options stand, and what the pattern gives the shown file.
class NamePlanPreview : public TagFromNamePreview {
public:
    NamePlanPreview(const ReadFiles& files, const ListHost& host)
        : files(files), genres(host.genres()), tagPage(tagCodePageOf(host.settings())),
          rule(windowRule(host)), showing(showOf(host)), shownPath(selectedPath(host)) {}

    bool show(HWND dialog, const PatternOptions& options) override {
        NamePattern pattern(options.pattern, options.underscoresAsSpaces, genres);
        rule.valuesOf = [&](const AudioFile& file) {
            return nameValuesOf(pattern, file, tagPage, file.tag.track);
        };
        plan = planTagWrites(files, rule);
        rule.valuesOf = nullptr;
        WinSetDlgItemText(dialog, tag_from_name_dialog::IdSummary,
                          planSummary(plan.counts()).c_str());
        showPlanLines(WinWindowFromID(dialog, tag_from_name_dialog::IdLines), plan, showing);
        showShownFile(dialog, pattern);
        return plan.counts().changing != 0;
    }

    Plan plan; // the plan shown last

private:
    void showShownFile(HWND dialog, const NamePattern& pattern) const {
        const std::string name = std::filesystem::path(shownPath).filename().string();
        for (const auto& file : files) {
            if (file->path != shownPath)
                continue;
            NameReading reading;
            bool matched = pattern.read(file->path, reading);
            NameTag tag = fitNameReading(reading, tagPage, file->tag.track);
            showNameFields(dialog, name, matched ? &tag : nullptr, genres, tagPage);
            return;
        }
        showNameFields(dialog, name, nullptr, genres, tagPage);
    }

    const ReadFiles& files;
    const GenreList& genres;
    const CodePage& tagPage;
    TagRule rule;
    PlanShow showing;
    std::string shownPath;
};

} // namespace

void applyTagToAll(ListExport& list) {
    ListHost& host = *list.host;
    if (!ready(host))
        return;
    const ApplyOffer offer = host.tagFieldsToApply();
    TagRule rule;
    rule.expandCodes = true;
    rule.pad = padding();
    rule.genres = &host.genres();
    rule.tagPage = &tagCodePageOf(host.settings());
    ReadFiles files = readListed(host);
    auto planWith = [&](FieldSet ticked) {
        rule.values = offer.values.without(FieldSet(~ticked));
        return planTagWrites(files, rule);
    };
    Plan plan = planWith(offer.ticked);
    FieldChoice fields{offer.offered, offer.ticked, planWith};
    if (!confirmPlan(host.mainWindow(), text(ApplyTexts.caption), text(ApplyTexts.goButton), plan,
                     showOf(host), &fields))
        return;
    files.clear();
    // The shown file is read anew after the run: what the person typed and left out stays.
    const std::string shown = host.keepShownEdits();
    std::vector<FileResult> results = runOverList(host, ApplyTexts, plan);
    host.showCurrentKeepingEdits(writtenInto(plan, results, shown, fields.ticked));
    tellResult(host, ApplyTexts, plan, results);
}

void tagAllFromNames(ListExport& list) {
    ListHost& host = *list.host;
    if (!ready(host) || !host.mayLeaveShownFile())
        return;
    ReadFiles files = readListed(host);
    NamePlanPreview preview(files, host);
    if (!TagFromNameDialog(host.mainWindow(), tag_from_name_dialog::ListDialogId, host.settings(),
                           preview))
        return;
    // The dialog showed the plan of the pattern it stored; that plan is run.
    Plan plan = std::move(preview.plan);
    files.clear();
    std::vector<FileResult> results = runOverList(host, NameTexts, plan);
    host.showCurrent();
    tellResult(host, NameTexts, plan, results);
}

void copyAllFromId3v2(ListExport& list) {
    ListHost& host = *list.host;
    if (!ready(host) || !host.mayLeaveShownFile())
        return;
    Id3v2TextsOfList texts(host.fileCount());
    ReadFiles files = readListed(host, texts.reader());
    texts.follow(files);
    TagRule rule = windowRule(host);
    auto copied = id3v2ValuesOf(texts, tagCodePageOf(host.settings()), host.genres());
    auto planWith = [&](FieldSet ticked) {
        rule.valuesOf = [&copied, ticked](const AudioFile& file) {
            return leftAloneWhenEmpty(copied(file).without(FieldSet(~ticked)));
        };
        return planTagWrites(files, rule);
    };
    Plan plan = planWith(AllFields);
    FieldChoice fields{AllFields, AllFields, planWith};
    if (!confirmPlan(host.mainWindow(), text(CopyTexts.caption), text(CopyTexts.goButton), plan,
                     showOf(host), &fields))
        return;
    files.clear();
    std::vector<FileResult> results = runOverList(host, CopyTexts, plan);
    host.showCurrent();
    tellResult(host, CopyTexts, plan, results);
}

void removeAllTags(ListExport& list) {
    ListHost& host = *list.host;
    if (!ready(host) || !host.mayLeaveShownFile())
        return;
    Plan plan = planTagRemovals(readListed(host));
    if (!confirmPlan(host.mainWindow(), text(RemoveTexts.caption), text(RemoveTexts.goButton), plan,
                     showOf(host), nullptr))
        return;
    std::vector<FileResult> results = runOverList(host, RemoveTexts, plan);
    host.showCurrent();
    tellResult(host, RemoveTexts, plan, results);
}

void renameAll(ListExport& list) {
    ListHost& host = *list.host;
    if (!ready(host) || !host.mayLeaveShownFile())
        return;
    ReadFiles files = readListed(host);
    RenamePlanPreview preview(files, host);
    if (RenameDialog(host.mainWindow(), host.settings(), preview) == 0)
        return;
    // The dialog showed the plan of the options it stored; that plan is run.
    Plan plan = std::move(preview.plan);
    files.clear();
    std::vector<FileResult> results = runOverList(host, RenameTexts, plan);
    followRenames(list, plan, results);
    host.showCurrent();
    showSelectedText(host);
    tellResult(host, RenameTexts, plan, results);
}

namespace {

// The notice of an undo is guarded as that of the command it undoes.
USHORT notifySettingOf(JournalCommand command) {
    switch (command) {
    case JournalCommand::RemoveTag:
    case JournalCommand::RemoveAllTags:
    case JournalCommand::CliStrip:
        return SettingNotifyRemove;
    case JournalCommand::RenameAll:
    case JournalCommand::CliRename:
        return SettingNotifyRename;
    default:
        return SettingNotifySave;
    }
}

// The entry Undo takes, read with its changes; false (told) when the journal cannot be read
// or holds nothing to undo.
bool entryToUndo(JournalEntry& entry) {
    const std::string path = journalPath();
    JournalContents heads = readJournal(path);
    if (heads.failure.failed()) {
        showJournalUnread(heads.failure);
        return false;
    }
    const JournalEntry* last = lastUndoable(heads.entries);
    if (last == nullptr) {
        DosBeep(NothingToUndoFrequency, NothingToUndoDuration);
        return false;
    }
    JournalContents full = readJournal(path, last->head.number);
    const JournalEntry* found = full.find(last->head.number);
    if (full.failure.failed() || found == nullptr) {
        showJournalUnread(full.failure);
        return false;
    }
    entry = *found;
    return true;
}

} // namespace

void undoLastEntry(ListExport& list) {
    ListHost& host = *list.host;
    if (host.mainWindow() == 0 || !host.mayLeaveShownFile())
        return;
    JournalEntry entry;
    if (!entryToUndo(entry))
        return;
    Plan plan;
    {
        LongOperation reading(host.mainWindow());
        plan = planUndo(entry);
    }
    const std::string name = journalCommandText(entry.head);
    const Telling telling{formatted(UndoTexts.caption, name.c_str()),
                          notifySettingOf(entry.head.command), true};
    if (!confirmPlan(host.mainWindow(), telling.caption, text(UndoTexts.goButton), plan,
                     showOf(host), nullptr))
        return;
    std::vector<FileResult> results = runOverList(host, UndoTexts, plan, entry.head.number);
    followRenamesBack(list, plan, results);
    host.showCurrent();
    showSelectedText(host);
    tellResult(host, UndoTexts, telling, plan, results);
}
