// A test of what the screen shows in English: the English language module loaded once for the
// suite, and a headless driver whose every failed or unscripted wait fails the test.
#pragma once

#include "base/globals.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"

#include <gtest/gtest.h>
#include <string>

class EnglishScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(DosLoadModule(nullptr, 0, TARVO_BIN_DIR "/english.dll", &languageModuleHandle),
                  NO_ERROR);
    }
    static void TearDownTestSuite() {
        DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
    }

    void SetUp() override {
        driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
        setCurrentDriver(&driver);
    }
    void TearDown() override { setCurrentDriver(nullptr); }

    HeadlessDriver driver;
};
