/*
 * Exports the main window's list in two passes over one source: sizeColumns goes first, and its
 * success lets the target be opened and writeListBody run with the same options and texts. One
 * LongOperation serves both passes, so a stop in either ends the export. commit() comes last, and
 * every earlier return leaves the new file uncommitted.
 */
#include "batch/write_list.h"

#include "app/notify.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "base/resource_string.h"
#include "batch/id3v2_files.h"
#include "batch/list_export.h"
#include "batch/list_file_sink.h"
#include "batch/list_host.h"
#include "batch/list_table.h"
#include "batch/progress.h"
#include "platform/prf/replacing_file.h"
#include "settings/setting_ids.h"
#include "settings/settings_registry.h"

#include <cstring>

namespace {

constexpr ULONG StrListFileCaption = 7;
constexpr ULONG StrCannotOpenList = 20; // list file
constexpr ULONG StrListWrittenCaption = 18;
constexpr ULONG StrListWritten = 19;      // list file
constexpr ULONG StrCannotWriteList = 140; // list file, reason

// The entries of the main window's file list, read by index, many at once by the window's
// readers; the person may stop the export (Esc) while it runs.
class WindowFiles : public ListSource {
public:
    // Holds references only, so the host and the operation must outlive this object; writeList
    // declares both before it.
    WindowFiles(ListHost& host, LongOperation& operation) : host(host), operation(operation) {}
    ULONG count() override { return entryCount(host.fileList()); }
    std::string pathAt(ULONG index) override { return entryText(host.fileList(), index); }
    void told(const AudioFile& file) override { host.reportLoaded(file); }
    void progress(ULONG textId, const std::string& path) override {
        operation.progress(textId, path);
    }
    // The pool stays the host's; the pointer is lent, not handed over.
    WorkPool* pool() override { return &host.readers(); }
    std::size_t filesAhead() override { return host.filesAhead(); }
    bool goOn() override { return operation.goOn(); }
    Id3v2Files id3v2Files() override { return id3v2FilesOf(host.settings()); }

private:
    ListHost& host;
    LongOperation& operation;
};

} // namespace

void writeList(ListExport& list) {
    ListHost& host = *list.host;
    const SettingsRegistry& settings = host.settings();
    LongOperation operation(host.mainWindow());
    WindowFiles files(host, operation);
    ListOptions options = listOptionsFrom(settings);
    ListTexts texts = listTextsOfModule();
    // Stopped by the person: nothing is written, and the old list stays.
    if (!sizeColumns(list, options, texts, files, host.genres()))
        return;
    std::string name = settings.getString(SettingListFile);
    const char* caption = ResourceString(StrListFileCaption).text;
    ReplacingFile file;
    // The target is opened only after sizing, so a stop during that pass never touches it.
    if (!file.open(name)) {
        showError(caption, ResourceString(StrCannotOpenList).text, name.c_str());
        return;
    }
    ListFileSink out(file);
    bool written = writeListBody(list, options, texts, files, host.genres(), out);
    // Tested before the result, so that a stop is not reported as a failed write.
    if (operation.stopped())
        return;
    // The short circuit keeps a body that failed from being committed. A failed body and a failed
    // commit share one message, with the reason taken from file.error().
    if (!written || !file.commit()) {
        showError(caption, ResourceString(StrCannotWriteList).text, name.c_str(),
                  std::strerror(file.error()));
        return;
    }
    // The setting silences the success notice alone; the error boxes above appear whatever it
    // says.
    if (settings.getFlag(SettingNotifyList))
        notify(ResourceString(StrListWrittenCaption).text, ResourceString(StrListWritten).text,
               name.c_str());
}
