// A run of the program's main window through the headless driver: a fresh profile and music
// folder per test, the English module from the build, and helpers that read what the user sees.
#pragma once

#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Controls and commands the tests name.
enum : USHORT {
    AddFiles = 2,
    SaveTag = 3,
    RemoveTag = 4,
    About = 5,
    SampleRate = 6,
    BitRate = 7,
    PlayingTime = 8,
    ChannelMode = 9,
    Emphasis = 10,
    Title = 11,
    Artist = 12,
    Album = 13,
    Comment = 14,
    Year = 15,
    Genre = 16,
    Crc = 18,
    Version = 22,
    Layer = 23,
    FileList = 24,
    FileCount = 25,
    ApplyToAll = 26,
    RemoveAllTags = 27,
    HelpButton = 29,
    NextFile = 30,
    PreviousFile = 31,
    TagState = 32,
    ExportList = 33,
    RemoveEntry = 49,
    ChooseFolder = 51,
    ClearList = 52,
    RenameAll = 57,
    Track = 54,
    PlayFile = 65,
    ToggleButtons = 66,
    Exit = 67,
    ToggleFileInfo = 68,
    PanelFrame = 69,
    GeneralHelp = 123,
    HelpMenu = 547,
    HelpIndex = 554,
    HelpContents = 555,
    KeysHelp = 556,
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Changes settings in the profile that the next run reads.
    void configure(const std::function<void(AppSettings&)>& change);
    // Copies tests/data/name to the music folder under the name as (default: the same).
    std::string addMusic(const std::string& name, const std::string& as = "");
    // Runs the program with the start path (or none) until the scripted user closes it.
    void run(const char* path = nullptr);
    std::string music() const { return (root / "music").string(); }
    std::string profile() const { return (root / "tarvo.ini").string(); }

    HeadlessDriver driver;
    fs::path root;
};

// What the user sees in the main window.
std::string textOf(HWND dialog, USHORT id);
std::vector<std::string> entries(HWND dialog);
SHORT selectedEntry(HWND dialog);
bool isEnabled(HWND dialog, USHORT id);
bool isVisible(HWND dialog, USHORT id);
bool isReadOnly(HWND dialog, USHORT id);
bool isChecked(HWND dialog, USHORT id);
bool menuItemHas(HWND dialog, USHORT item, USHORT attribute);
SWP placeOf(HWND dialog, USHORT id);
LONG trackValue(HWND dialog);
// The text of the selected genre entry.
std::string genreText(HWND dialog);
std::string readFileBytes(const std::string& path);
