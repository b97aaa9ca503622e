// The main window as the list export and the whole-list operations see it (ListHost).
#pragma once

#include "batch/list_host.h"
#include "mainwindow/tag_edits.h"

class Application;

// Holds the Application by reference, so the application must outlive the host.
class WindowListHost : public ListHost {
public:
    explicit WindowListHost(Application& app) : app(app) {}

    HWND mainWindow() const override;
    HWND fileList() const override;
    ULONG fileCount() const override;
    SettingsRegistry& settings() const override;
    const GenreList& genres() const override;
    std::unique_ptr<AudioFile> loadFile(const std::string& path) override;
    void reportLoaded(const AudioFile& file) override;
    WorkPool& readers() override;
    std::size_t filesAhead() const override;
    void releaseCurrentFile() override;
    ApplyOffer tagFieldsToApply() override;
    bool mayLeaveShownFile() override;
    void showCurrent() override;
    // Goes before showCurrentKeepingEdits, which restores what this call kept and then empties it.
    std::string keepShownEdits() override;
    void showCurrentKeepingEdits(FieldSet written) override;

private:
    Application& app;
    // Replaced at each keepShownEdits, emptied by showCurrentKeepingEdits, and default-made until
    // the first of them.
    KeptEdits kept; // by keepShownEdits
};
