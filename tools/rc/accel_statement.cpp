// ACCELTABLE id
// BEGIN
//     "o", 10, AF_CONTROL          a character key (AF_CHAR is implied)
//     VK_F1, 20, AF_VIRTUALKEY      a virtual key (AF_VIRTUALKEY is implied by a VK_ name)
//     "^O", 30                     "^" and a letter: that letter with AF_CONTROL
// END
// Refused: an empty table, a character key of other than one character, the same key and
// modifiers twice.
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/resource_types.h"
#include "pm_names.h"
#include "statements.h"

#include <set>
#include <tuple>

namespace {
// Reads an entry's first field and sets the key with the flags that its written form implies. The
// flags are assigned here, so entry must add the explicit ones afterwards.
bool key(Script& script, AccelEntry& e) {
    const Token& t = script.peek();
    // Taken before the string is read, so that an error points at the key itself.
    SourceLocation where = t.where;
    if (t.kind == TokenKind::String) {
        std::string text;
        if (!script.string(text))
            return false;
        // "^O" becomes the key "O" with AF_CONTROL. A lone "^" has only one character and stays an
        // ordinary key.
        if (text.size() == 2 && text[0] == '^') {
            e.fs = AF_CHAR | AF_CONTROL;
            text.erase(0, 1);
        } else {
            e.fs = AF_CHAR;
        }
        if (text.size() != 1)
            return script.fail(where, "a character key must be one character");
        // The cast keeps bytes from 128 up positive: 0xE4 gives 228 even where char is signed.
        e.key = static_cast<unsigned char>(text[0]);
        return true;
    }
    bool virtualKey = t.kind == TokenKind::Word && t.text.starts_with("VK_");
    std::int64_t value = 0;
    if (!pmNumber(script, value, 0, 0xFFFF, "key"))
        return false;
    e.key = static_cast<USHORT>(value);
    // A plain number leaves the kind of key open; entry settles it from the written flags.
    e.fs = virtualKey ? AF_VIRTUALKEY : 0;
    return true;
}

bool entry(Script& script, AccelEntry& e) {
    if (!key(script, e))
        return false;
    script.skipComma();
    std::int64_t cmd = 0;
    if (!pmNumber(script, cmd, 0, 0xFFFF, "command"))
        return false;
    e.cmd = static_cast<USHORT>(cmd);
    if (script.accept(",")) {
        std::int64_t flags = 0;
        if (!pmNumber(script, flags, 0, 0xFFFF, "accelerator flags"))
            return false;
        // Written flags only add bits: "o" with AF_CONTROL keeps its AF_CHAR.
        e.fs = static_cast<USHORT>(e.fs | flags);
    }
    // Must follow the reading of the flags. The key 65 with AF_SCANCODE stays a scan code, while
    // 65 with no flags or only AF_CONTROL becomes a character key.
    if (!(e.fs & (AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE)))
        e.fs |= AF_CHAR;
    return true;
}
} // namespace

bool parseAccelTable(Script& script, Library& library, const Token& keyword) {
    std::int64_t id = 0;
    if (!pmNumber(script, id, 0, 0xFFFF, "accelerator table id") || !script.openBlock())
        return false;
    std::vector<AccelEntry> entries;
    std::set<std::tuple<USHORT, USHORT>> keys;
    while (!script.acceptBlockEnd()) {
        if (script.atEnd())
            return script.fail(keyword.where, "ACCELTABLE without its closing }");
        SourceLocation where = script.peek().where;
        AccelEntry e;
        if (!entry(script, e))
            return false;
        // Only the kind of key and the modifiers count, so entries that differ in other flag bits
        // are still duplicates.
        USHORT shape =
            e.fs & (AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE | AF_SHIFT | AF_CONTROL | AF_ALT);
        // "o" and "O" both fold to 111 and collide under equal flags. Virtual keys, scan codes and
        // characters from 128 up are compared unchanged.
        USHORT folded =
            (e.fs & AF_CHAR) && e.key < 128 ? static_cast<USHORT>(std::tolower(e.key)) : e.key;
        if (!keys.insert({shape, folded}).second)
            return script.fail(where,
                               "the same key twice in accelerator table " + std::to_string(id));
        entries.push_back(e);
    }
    if (entries.empty())
        return script.fail(keyword.where, "ACCELTABLE " + std::to_string(id) + " without keys");
    return library.add(script, RT_ACCELTABLE, static_cast<std::uint32_t>(id),
                       encodeAccelTable(entries), keyword.where);
}
