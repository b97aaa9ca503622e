// A run of the program's main window through the headless driver: a fresh profile and music
// folder per test, the English module from the build, and helpers that read what the user sees.
#pragma once

#include "base/globals.h"
#include "mainwindow/application.h"
#include "mainwindow/main_window_ids.h"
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
