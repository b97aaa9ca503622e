// Runs of the main window over a music folder of tagged copies of the test files, with the
// settings the run leaves in the profile and helpers for the list file.
#pragma once

#include "audio/id3v1_tag.h"
#include "batch/list_export_dialog.h"
#include "batch/plan_dialog.h"
#include "batch/result_dialog.h"
#include "mainwindow/main_window_fixture.h"
#include "naming/rename_dialog.h"
#include "settings/settings_registry.h"

#include <memory>
#include <string>

// The fields a tagged copy gets; genre NoGenre and track 0 leave those out.
struct TagFields {
    std::string title, artist, album, year, comment;
    USHORT genre = NoGenre;
    USHORT track = 0;
};

class BatchTest : public MainWindowTest {
protected:
    void SetUp() override;

    // Copies tests/data/source into the music folder as name and gives it a tag.
    std::string tagged(const std::string& name, const TagFields& fields,
                       const std::string& source = "mpeg1_l3_joint.mp3");
    // The settings as the profile holds them after the run (read, never written).
    std::unique_ptr<SettingsRegistry> storedSettings();
    // Results are told in information boxes (setting 24 = 0), which the user confirms; loads
    // are not told (setting 20 off).
    void notifyWithBoxes();
    // The texts of the boxes shown, "caption: text", in order.
    std::vector<std::string> boxTexts() const;
    // Script steps for the result box of a run that could not change every file: what it
    // shows is kept in result, then the user presses OK.
    void readResultBox();

    // What the result box showed: its title, summary and lines ("" and none when none).
    struct ResultBox {
        std::string caption, summary;
        std::vector<std::string> lines;
    } result;

    std::string listFile; // setting 17 of every run: list.txt beside the music folder
};

// The items of list box id of dialog, in order.
std::vector<std::string> itemsOf(HWND dialog, USHORT id);

// The bytes of a file; "" when it cannot be read.
std::string contentOf(const std::string& path);
// text padded with spaces to width.
std::string pad(const std::string& text, std::size_t width);
