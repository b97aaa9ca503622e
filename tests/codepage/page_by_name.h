// The code page of a name, for the tables of the conversion tests; a name the list lacks fails
// the test (and gives the first code page, so that the test can go on).
#pragma once

#include "platform/codepage/code_pages.h"

#include <gtest/gtest.h>

inline const CodePage& page(const char* name) {
    const CodePage* found = findCodePage(std::string_view(name));
    EXPECT_NE(found, nullptr) << name;
    return found ? *found : codePages().front();
}
