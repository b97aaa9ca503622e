// Command 37, Tag from file name: the shown file's fields filled from what a pattern reads of
// its name and folders, chosen in dialog 17 while it shows what the pattern gives. Nothing is
// written: saving stays the person's step.
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/commands.h"
#include "mainwindow/filled_fields.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_fields.h"
#include "naming/name_tag.h"
#include "naming/tag_from_name_dialog.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/tag_codepage.h"

#include <filesystem>

namespace {

constexpr ULONG StrFilledFromName = 363;

// The file's name without its folders.
std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// What the pattern gives the shown file, as the dialog's options stand.
class ShownFilePreview : public TagFromNamePreview {
public:
    explicit ShownFilePreview(Application& app) : app(app) {}

    bool show(HWND dialog, const PatternOptions& options) override {
        const AudioFile& file = *app.currentFile;
        NamePattern pattern(options.pattern, options.underscoresAsSpaces, *app.genres);
        NameReading reading;
        matched = pattern.read(file.path, reading);
        const CodePage& page = tagCodePageOf(*app.settings);
        tag = fitNameReading(reading, page, USHORT(trackOf(app.mainWindow, SPBQ_DONOTUPDATE)));
        showNameFields(dialog, fileNameOf(file.path), matched ? &tag : nullptr, *app.genres, page);
        return matched && gives();
    }

    // Whether the name gives any field.
    bool gives() const {
        for (const auto& text : tag.texts)
            if (text)
                return true;
        return tag.genre || tag.track;
    }

    bool matched = false;
    NameTag tag; // what the pattern gave, shown last

private:
    Application& app;
};

FilledFields filledOf(const NameTag& tag) {
    FilledFields filled;
    for (std::size_t i = 0; i < NameTextCount; ++i)
        if (tag.texts[i])
            filled.texts[i] = &*tag.texts[i];
    filled.genre = tag.genre;
    filled.track = tag.track;
    return filled;
}

} // namespace

void tagFromFileName(Application& app) {
    if (app.mainWindow == 0 || !app.currentFile || !app.currentFile->tagWritable())
        return;
    ShownFilePreview preview(app);
    if (!TagFromNameDialog(app.mainWindow, tag_from_name_dialog::FileDialogId, *app.settings,
                           preview))
        return;
    fillTagFields(app, filledOf(preview.tag), ResourceString(StrFilledFromName).text);
}
