// HELPTABLE id
// BEGIN
//     HELPITEM window, subtable, panel    a window (dialog) id, the subtable of its controls
// END                                     (0: none) and its own panel (0: none)
// HELPSUBTABLE id
// BEGIN
//     HELPSUBITEM item, panel             a control or menu item id and its panel
// END
// Refused: an empty table, a window or item twice, a HELPITEM with neither subtable nor panel,
// a subitem panel of 0, a subtable that the script does not define. The panels are checked
// against the help library by the help compiler.
#include "platform/pm/help/help_table.h"
#include "platform/resource_types.h"
#include "pm_names.h"
#include "statements.h"

#include <set>

namespace {

// Reads the fields of one entry, separated by optional commas.
bool fields(Script& script, std::int64_t* values, int count, const char* const* names) {
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            script.skipComma();
        if (!pmNumber(script, values[i], 0, 0xFFFF, names[i]))
            return false;
    }
    return true;
}

// Reads the block of a table: `entry` reads one line after its keyword and gives its key (the
// window or item id, which must not repeat).
template <class Entry>
bool tableBlock(Script& script, const Token& keyword, std::string_view itemKeyword,
                std::vector<Entry>& entries, bool (*entry)(Script&, Library&, Entry&, USHORT&),
                Library& library) {
    if (!script.openBlock())
        return false;
    std::set<USHORT> keys;
    while (!script.acceptBlockEnd()) {
        if (script.atEnd())
            return script.fail(keyword.where, keyword.text + " without its closing }");
        Token t = script.next();
        if (t.text != itemKeyword)
            return script.fail(t.where, "expected " + std::string(itemKeyword) + ", not " + t.text);
        Entry e;
        USHORT key = 0;
        if (!entry(script, library, e, key))
            return false;
        if (!keys.insert(key).second)
            return script.fail(t.where, "id " + std::to_string(key) + " twice in " + keyword.text);
        entries.push_back(e);
    }
    if (entries.empty())
        return script.fail(keyword.where, keyword.text + " without entries");
    return true;
}

bool helpItem(Script& script, Library& library, HelpTableEntry& e, USHORT& key) {
    static const char* const names[] = {"window id", "subtable id", "panel id"};
    SourceLocation where = script.peek().where;
    std::int64_t v[3] = {};
    if (!fields(script, v, 3, names))
        return false;
    e = {USHORT(v[0]), USHORT(v[1]), USHORT(v[2])};
    key = e.window;
    if (e.subtable == 0 && e.panel == 0)
        return script.fail(where, "HELPITEM " + std::to_string(e.window) +
                                      " has neither a subtable nor a panel");
    if (e.subtable != 0)
        library.require(RT_HELPSUBTABLE, e.subtable, "help subtable " + std::to_string(e.subtable),
                        where);
    if (e.panel != 0)
        library.referToHelpPanel(e.panel, where);
    return true;
}

bool helpSubItem(Script& script, Library& library, HelpSubTableEntry& e, USHORT& key) {
    static const char* const names[] = {"item id", "panel id"};
    SourceLocation where = script.peek().where;
    std::int64_t v[2] = {};
    if (!fields(script, v, 2, names))
        return false;
    e = {USHORT(v[0]), USHORT(v[1])};
    key = e.item;
    if (e.panel == 0)
        return script.fail(where, "HELPSUBITEM " + std::to_string(e.item) + " without a panel");
    library.referToHelpPanel(e.panel, where);
    return true;
}

} // namespace

bool parseHelpTable(Script& script, Library& library, const Token& keyword) {
    std::int64_t id = 0;
    std::vector<HelpTableEntry> entries;
    if (!pmNumber(script, id, 0, 0xFFFF, "help table id") ||
        !tableBlock(script, keyword, "HELPITEM", entries, helpItem, library))
        return false;
    return library.add(script, RT_HELPTABLE, static_cast<std::uint32_t>(id),
                       encodeHelpTable(entries), keyword.where);
}

bool parseHelpSubTable(Script& script, Library& library, const Token& keyword) {
    std::int64_t id = 0;
    std::vector<HelpSubTableEntry> entries;
    if (!pmNumber(script, id, 1, 0xFFFF, "help subtable id") ||
        !tableBlock(script, keyword, "HELPSUBITEM", entries, helpSubItem, library))
        return false;
    return library.add(script, RT_HELPSUBTABLE, static_cast<std::uint32_t>(id),
                       encodeHelpSubTable(entries), keyword.where);
}
