/*
 * Tries the language module's string, then strerror, then the bare number, so some text always
 * results.
 */
#include "app/error_reason.h"

#include "base/resource_string.h"

#include <cstring>

std::string errorReason(int error) {
    // Keeps the string ids within 901 to 999: error 2 reads string 902.
    if (error > 0 && error < 100) {
        const ResourceString own(ErrorReasonBase + unsigned(error));
        if (own.text[0] != '\0')
            return own.text;
    }
    const char* library = std::strerror(error);
    return library != nullptr && library[0] != '\0' ? library : "error " + std::to_string(error);
}
