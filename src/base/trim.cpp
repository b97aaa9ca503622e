/*
 * Shortens the text from its end, so leading and inner white space stays.
 */
#include "base/trim.h"

#include <cstring>

char* trimTrailingSpace(char* text) {
    std::size_t length = std::strlen(text);
    while (length > 0 && std::strchr(" \t\n\v\f\r", text[length - 1]) != nullptr)
        text[--length] = '\0';
    return text;
}
