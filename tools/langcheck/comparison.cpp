/*
 * Compares the modules one kind of content at a time and appends a line of text for each
 * difference. moduleDifferences first checks which resources exist, then sends strings, dialogs,
 * menus and accelerator tables through compareKeys. That template picks the first module holding a
 * key as the reference and hands it, with each other holder, to one of the functions whose names
 * begin with "same", which share one parameter order. The maps in between keep pointers into the
 * caller's modules, so that vector must not change during the comparison.
 */
#include "comparison.h"

#include "platform/pm/pmwin.h"

#include <functional>
#include <sstream>

namespace {

using Report = std::vector<std::string>;

std::string hex(ULONG value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// Every key of one map kind in any module: the modules that have it are compared with the
// first one that has it; those that lack it are reported unless reportMissing is false (the
// resource directory reports them).
template <class Map, class Compare>
void compareKeys(const std::vector<ModuleContents>& modules, Map ModuleContents::*member,
                 const std::string& what, Compare sameAs, bool reportMissing, Report& report) {
    std::map<typename Map::key_type, const ModuleContents*> firstHolder;
    // emplace leaves an existing entry alone, so the order of the modules decides the reference.
    // If key 7 is only in the second and third module, the second becomes the holder, the first is
    // told to lack it, and the third is compared with the second.
    for (const ModuleContents& m : modules)
        for (const auto& entry : m.*member)
            firstHolder.emplace(entry.first, &m);
    for (const auto& [key, holder] : firstHolder) {
        const auto& reference = (holder->*member).at(key);
        for (const ModuleContents& m : modules) {
            auto found = (m.*member).find(key);
            // When reportMissing is false, an absent key fails this test and the next one too, so
            // it is passed over silently. The address comparison below keeps the holder from being
            // compared with itself.
            if (found == (m.*member).end() && reportMissing)
                report.push_back(m.name + " has no " + what + " " + std::to_string(key) + "; " +
                                 holder->name + " has it");
            else if (found != (m.*member).end() && &m != holder)
                sameAs(key, *holder, reference, m, found->second, report);
        }
    }
}

// Looks only at whether a resource is present, not at what it contains. The key is a pair of kind
// and id, so equal ids of different kinds stay apart, and the sorted map groups the lines by kind.
void compareResources(const std::vector<ModuleContents>& modules, Report& report) {
    std::map<std::pair<ULONG, ULONG>, const ModuleContents*> firstHolder;
    for (const ModuleContents& m : modules)
        for (const auto& key : m.resources)
            firstHolder.emplace(key, &m);
    for (const auto& [key, holder] : firstHolder) {
        for (const ModuleContents& m : modules) {
            if (!m.resources.contains(key))
                report.push_back(m.name + " has no " + resourceKindName(key.first) + " " +
                                 std::to_string(key.second) + "; " + holder->name + " has it");
        }
    }
}

// Order matters because the arguments are matched by position: "%d of %s" yields "d s" and "%s:
// %d" yields "s d", which is reported even though both use the same two conversions.
void sameConversions(ULONG id, const ModuleContents& a, const std::string& textA,
                     const ModuleContents& b, const std::string& textB, Report& report) {
    const std::string expected = formatConversions(textA), actual = formatConversions(textB);
    if (expected != actual)
        report.push_back("string " + std::to_string(id) + " formats \"" + expected + "\" in " +
                         a.name + " but \"" + actual + "\" in " + b.name +
                         " (the same values in the same order)");
}

// Only the low four bits of the style enter the kind, so modules may differ in the other style
// bits unnoticed. For classes other than buttons and statics, the class name alone is compared.
std::string controlKind(const ControlTemplate& c) {
    const ULONG kind = c.style & 0x000F;
    if (c.className == WC_BUTTON) {
        switch (kind) {
        case BS_PUSHBUTTON:
            return "push button";
        case BS_CHECKBOX:
            return "check box";
        case BS_AUTOCHECKBOX:
            return "automatic check box";
        case BS_RADIOBUTTON:
            return "radio button";
        case BS_AUTORADIOBUTTON:
            return "automatic radio button";
        case BS_3STATE:
            return "three-state box";
        case BS_AUTO3STATE:
            return "automatic three-state box";
        default:
            return "button of kind " + std::to_string(kind);
        }
    }
    if (c.className == WC_STATIC)
        return kind == SS_GROUPBOX ? "group frame" : "static of kind " + std::to_string(kind);
    return c.className;
}

// Goes by a lowercase first letter: "automatic check box" gets "an", "push button" gets "a".
std::string withArticle(const std::string& noun) {
    const bool vowel = !noun.empty() && std::string("aeiou").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
}

// Controls with the id 0xFFFF are left out, as that id cannot tell one from another, so they are
// never compared. If another id occurs twice, the first control wins. The pointers refer into the
// template, which must outlive the map.
std::map<USHORT, const ControlTemplate*> controlsById(const DialogTemplate& d) {
    std::map<USHORT, const ControlTemplate*> controls;
    for (const ControlTemplate& c : d.controls)
        if (c.id != 0xFFFF)
            controls.emplace(c.id, &c);
    return controls;
}

void sameDialog(ULONG id, const ModuleContents& a, const DialogTemplate& da,
                const ModuleContents& b, const DialogTemplate& db, Report& report) {
    const std::string where = "dialog " + std::to_string(id);
    // The window id inside the template is separate from the resource id used as the key, so it
    // needs its own check.
    if (da.id != db.id)
        report.push_back(where + " has the window id " + std::to_string(da.id) + " in " + a.name +
                         " but " + std::to_string(db.id) + " in " + b.name);
    const auto ca = controlsById(da), cb = controlsById(db);
    for (const auto& [control, ta] : ca) {
        auto found = cb.find(control);
        if (found == cb.end())
            report.push_back(where + " of " + b.name + " has no control " +
                             std::to_string(control) + "; " + a.name + " has it");
        else if (controlKind(*ta) != controlKind(*found->second))
            report.push_back("control " + std::to_string(control) + " of " + where + " is " +
                             withArticle(controlKind(*ta)) + " in " + a.name + " but " +
                             withArticle(controlKind(*found->second)) + " in " + b.name);
    }
    // The first loop has already compared the controls both dialogs have, so this one looks only
    // for those that the reference lacks.
    for (const auto& [control, tb] : cb)
        if (!ca.contains(control))
            report.push_back(where + " of " + a.name + " has no control " +
                             std::to_string(control) + "; " + b.name + " has it");
}

struct ItemPlace {
    USHORT parent; // the submenu that holds the item, 0 for the menu bar
    USHORT style;
    USHORT attr;
};

// Flattens the menu tree into one map by item id, noting the parent of each item. An item 101
// inside submenu 100 of the bar is stored with parent 100, and item 100 itself with parent 0.
// Separators are skipped, so modules may place them differently. For a repeated id the first place
// found is kept.
void collectItems(const std::vector<MenuItem>& items, USHORT parent,
                  std::map<USHORT, ItemPlace>& out) {
    for (const MenuItem& item : items) {
        if (item.style & MIS_SEPARATOR)
            continue;
        out.emplace(item.id, ItemPlace{parent, item.style, item.attr});
        collectItems(item.items, item.id, out);
    }
}

void sameMenuItem(const std::string& where, USHORT id, const ModuleContents& a, const ItemPlace& pa,
                  const ModuleContents& b, const ItemPlace& pb, Report& report) {
    const std::string item = "item " + std::to_string(id) + " of " + where;
    if (pa.parent != pb.parent)
        report.push_back(item + " is in submenu " + std::to_string(pa.parent) + " in " + a.name +
                         " but in submenu " + std::to_string(pb.parent) + " in " + b.name);
    if (pa.style != pb.style || pa.attr != pb.attr)
        report.push_back(item + " has style " + hex(pa.style) + " and attributes " + hex(pa.attr) +
                         " in " + a.name + " but " + hex(pb.style) + " and " + hex(pb.attr) +
                         " in " + b.name);
}

// Both trees are flattened before the comparison, so an item moved to another submenu gives one
// line about its place instead of being reported as missing from one and extra in the other.
void sameMenu(ULONG id, const ModuleContents& a, const std::vector<MenuItem>& ma,
              const ModuleContents& b, const std::vector<MenuItem>& mb, Report& report) {
    const std::string where = "menu " + std::to_string(id);
    std::map<USHORT, ItemPlace> ia, ib;
    collectItems(ma, 0, ia);
    collectItems(mb, 0, ib);
    for (const auto& [item, place] : ia) {
        auto found = ib.find(item);
        if (found == ib.end())
            report.push_back(where + " of " + b.name + " has no item " + std::to_string(item) +
                             "; " + a.name + " has it");
        else
            sameMenuItem(where, item, a, place, b, found->second, report);
    }
    for (const auto& [item, place] : ib)
        if (!ia.contains(item))
            report.push_back(where + " of " + a.name + " has no item " + std::to_string(item) +
                             "; " + b.name + " has it");
}

// The keys are dropped and repeated commands merge, so a command with two keys in one module and a
// single, different key in another counts as equal.
std::set<USHORT> commandsOf(const std::vector<AccelEntry>& table) {
    std::set<USHORT> commands;
    for (const AccelEntry& e : table)
        commands.insert(e.cmd);
    return commands;
}

void sameAccelTable(ULONG id, const ModuleContents& a, const std::vector<AccelEntry>& ta,
                    const ModuleContents& b, const std::vector<AccelEntry>& tb, Report& report) {
    const std::string where = "accelerator table " + std::to_string(id);
    const std::set<USHORT> ca = commandsOf(ta), cb = commandsOf(tb);
    // Each direction needs its own loop, since a set lookup only shows what the other table lacks.
    for (USHORT command : ca)
        if (!cb.contains(command))
            report.push_back(where + " of " + b.name + " has no key for command " +
                             std::to_string(command) + "; " + a.name + " has one");
    for (USHORT command : cb)
        if (!ca.contains(command))
            report.push_back(where + " of " + a.name + " has no key for command " +
                             std::to_string(command) + "; " + b.name + " has one");
}

} // namespace

std::string formatConversions(const std::string& text) {
    std::string conversions;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // Skips flags, width, precision and length letters to reach the character that ends the
        // conversion. In "%08lX" that is the X at index 4.
        std::size_t end = text.find_first_not_of("-+ #0123456789.hlLqjzt", i + 1);
        // Nothing but such modifiers follows the "%", so there is no conversion to name and the
        // scan stops: "%d 5%" gives "d ?".
        if (end == std::string::npos)
            return conversions + (conversions.empty() ? "?" : " ?");
        if (text[end] != '%') {
            std::string spec = text.substr(i + 1, end - i);
            // Removes flags, width and precision but keeps the length letters, because "ld" and
            // "d" take values of different types: "08lX" becomes "lX". The search always finds
            // something, as spec ends with a character outside the skipped set.
            spec.erase(0, spec.find_first_not_of("-+ #0123456789."));
            conversions += (conversions.empty() ? "" : " ") + spec;
        }
        // Continues after the ending character. For "%%" this steps over the second sign, which
        // would otherwise start a conversion of its own: "%%d" gives an empty result.
        i = end;
    }
    return conversions;
}

// With fewer than two modules the result is empty, since each key's holder is then the only
// module. The lines come in the order of the calls below, and within each call by ascending key.
std::vector<std::string> moduleDifferences(const std::vector<ModuleContents>& modules) {
    Report report;
    compareResources(modules, report);
    compareKeys(modules, &ModuleContents::strings, "string", sameConversions, true, report);
    compareKeys(modules, &ModuleContents::dialogs, "dialog", sameDialog, false, report);
    compareKeys(modules, &ModuleContents::menus, "menu", sameMenu, false, report);
    compareKeys(modules, &ModuleContents::accelTables, "accelerator table", sameAccelTable, false,
                report);
    return report;
}
