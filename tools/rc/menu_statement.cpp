// MENU id
// BEGIN
//     MENUITEM "~Open...\tCtrl+O", 10 [, style [, attributes]]
//     MENUITEM SEPARATOR
//     SUBMENU "~File", 1 [, style [, attributes]]
//     BEGIN ... END
// END
// "~" marks the mnemonic and "\t" starts the accelerator text; both stay in the item text.
// The style defaults to MIS_TEXT (a submenu adds MIS_SUBMENU). Refused: an empty menu or
// submenu, two items (not separators) with the same id.
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/resource_types.h"
#include "pm_names.h"
#include "statements.h"

#include <set>

namespace {
// The bar itself is depth 0, so submenus may nest eight levels below it. The limit bounds the
// recursion between item and items.
constexpr int MaxDepth = 8;

// Declared ahead because item and items call each other. One set of ids serves the whole menu, so
// an id inside a submenu also clashes with one on the bar.
bool items(Script& script, const Token& opener, std::vector<MenuItem>& out, std::set<USHORT>& ids,
           int depth);

bool itemStyle(Script& script, USHORT defaults, MenuItem& item) {
    item.style = defaults;
    // The style may be left empty: in "10, , 5" the second comma keeps the default style, and 5 is
    // read as the attributes.
    if (script.accept(",") && script.peek().text != ",") {
        StyleValue style;
        if (!pmStyle(script, style))
            return false;
        // The script's style modifies the defaults: plain terms add bits and NOT terms remove
        // them, so naming another style does not drop MIS_TEXT.
        item.style = static_cast<USHORT>(style.applyTo(defaults));
    }
    if (script.accept(",")) {
        std::int64_t attr = 0;
        if (!pmNumber(script, attr, 0, 0xFFFF, "menu item attributes"))
            return false;
        item.attr = static_cast<USHORT>(attr);
    }
    return true;
}

bool item(Script& script, const Token& t, MenuItem& item, std::set<USHORT>& ids, int depth) {
    bool submenu = t.text == "SUBMENU";
    // A separator returns before an id is read, so it never enters the duplicate check.
    if (!submenu && script.accept("SEPARATOR")) {
        item.style = MIS_SEPARATOR;
        return true;
    }
    std::int64_t id = 0;
    if (!script.text(item.text))
        return false;
    script.skipComma();
    if (!pmNumber(script, id, 0, 0xFFFF, "menu item id"))
        return false;
    item.id = static_cast<USHORT>(id);
    if (!ids.insert(item.id).second)
        return script.fail(t.where, "duplicate menu item id " + std::to_string(item.id));
    if (!itemStyle(script, submenu ? MIS_TEXT | MIS_SUBMENU : MIS_TEXT, item))
        return false;
    return !submenu || items(script, t, item.items, ids, depth + 1);
}

bool items(Script& script, const Token& opener, std::vector<MenuItem>& out, std::set<USHORT>& ids,
           int depth) {
    if (depth > MaxDepth)
        return script.fail(opener.where, "submenus nested too deeply");
    if (!script.openBlock())
        return false;
    while (!script.acceptBlockEnd()) {
        // Reports the line that opened the block, since the end of the script says little about
        // which block is open. This also ends the loop after an earlier failure, when the script
        // yields only End; fail keeps the first error.
        if (script.atEnd())
            return script.fail(opener.where, opener.text + " without its closing }");
        Token t = script.next();
        if (t.text != "MENUITEM" && t.text != "SUBMENU")
            return script.fail(t.where, "expected MENUITEM or SUBMENU, not " + t.text);
        MenuItem entry;
        if (!item(script, t, entry, ids, depth))
            return false;
        out.push_back(std::move(entry));
    }
    if (out.empty())
        return script.fail(opener.where, opener.text + " without items");
    return true;
}
} // namespace

bool parseMenu(Script& script, Library& library, const Token& keyword) {
    std::int64_t id = 0;
    if (!pmNumber(script, id, 0, 0xFFFF, "menu id"))
        return false;
    std::vector<MenuItem> bar;
    std::set<USHORT> ids;
    if (!items(script, keyword, bar, ids, 0))
        return false;
    return library.add(script, RT_MENU, static_cast<std::uint32_t>(id), encodeMenu(bar),
                       keyword.where);
}
