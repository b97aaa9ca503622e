#include "cli/locale_text.h"

#include "platform/codepage/utf8.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <string.h>

namespace {

// The name of the locale's character set, "UTF-8" for ASCII.
std::string localeCharacterSet() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(0));
    if (locale == locale_t(0))
        return "UTF-8";
    std::string name = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (name.empty() || name == "ANSI_X3.4-1968" || strcasecmp(name.c_str(), "ASCII") == 0 ||
        strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "utf8") == 0)
        return "UTF-8";
    return name;
}

const std::string& characterSet() {
    static const std::string name = localeCharacterSet();
    return name;
}

// Converts text with iconv from one set to another. Where a character cannot be converted
// or the input is not valid: nothing, or with replace (from UTF-8 only) "?" for that character.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text,
                                   bool replace) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    bool ok = true;
    while (inLeft > 0) {
        char* next = buffer;
        std::size_t room = sizeof buffer;
        std::size_t result = iconv(cd, &in, &inLeft, &next, &room);
        out.append(buffer, std::size_t(next - buffer));
        if (result != std::size_t(-1) || errno == E2BIG)
            continue;
        if (!replace) {
            ok = false;
            break;
        }
        std::size_t skip = utf8CharacterLength(std::string_view(in, inLeft));
        skip = skip == 0 ? 1 : skip;
        out += '?'; // a character that cannot be converted: passed over, visibly
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return ok ? std::optional<std::string>(out) : std::nullopt;
}

} // namespace

std::optional<std::string> utf8FromLocale(std::string_view text) {
    if (characterSet() == "UTF-8")
        return isValidUtf8(text) ? std::optional<std::string>(text) : std::nullopt;
    return convert("UTF-8", characterSet().c_str(), text, false);
}

bool localeIsUtf8() {
    return characterSet() == "UTF-8";
}

std::string localeFromUtf8(std::string_view utf8) {
    if (characterSet() == "UTF-8")
        return std::string(utf8);
    std::optional<std::string> text = convert(characterSet().c_str(), "UTF-8", utf8, true);
    return text ? *text : std::string(utf8);
}
