// A text written out several times ("é" 30 times), for the limits of fields in tests.
#pragma once

#include <string>
#include <string_view>

inline std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}
