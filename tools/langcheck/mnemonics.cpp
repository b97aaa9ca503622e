#include "mnemonics.h"

#include "platform/pm/pmwin.h"

#include <cctype>
#include <map>

namespace {

using Report = std::vector<std::string>;

// The texts whose mnemonics share one Alt key space, and where each comes from.
struct Owner {
    std::string what; // "control 12" or "menu item 100"
    std::string text;
    int part = 0; // which window of a shared space it belongs to
};

// Dialogs shown inside another: while a page of the settings notebook (dialogs 41 to 44) is on
// top, Alt and a letter reaches the page's controls and the buttons of dialog 4 alike.
struct SharedSpace {
    ULONG dialog;
    std::vector<ULONG> pages;
};
const SharedSpace SharedSpaces[] = {{4, {41, 42, 43, 44}}};

// The mnemonic character after the first "~" (before a "\t" accelerator text), 0 for none; -1
// when the "~" has nothing after it.
int mnemonicOf(const std::string& text) {
    const std::string label = text.substr(0, text.find('\t'));
    const std::size_t at = label.find('~');
    if (at == std::string::npos)
        return 0;
    return at + 1 < label.size() ? static_cast<unsigned char>(label[at + 1]) : -1;
}

// Reports the letters used twice among owners. With acrossOnly, only two owners of different
// parts count (each part on its own is checked, and its faults told, elsewhere).
void checkSpace(const std::string& module, const std::string& where,
                const std::vector<Owner>& owners, Report& report, bool acrossOnly = false) {
    std::map<int, const Owner*> taken;
    for (const Owner& owner : owners) {
        const int mnemonic = mnemonicOf(owner.text);
        if (mnemonic == 0)
            continue;
        const std::string named = owner.what + " \"" + owner.text + "\"";
        if (mnemonic < 0 || mnemonic >= 0x80 || !std::isalnum(mnemonic)) {
            if (!acrossOnly)
                report.push_back(module + ": " + where + ": the mnemonic of " + named +
                                 " is not an ASCII letter or digit");
            continue;
        }
        auto [first, added] = taken.emplace(std::tolower(mnemonic), &owner);
        if (!added && (!acrossOnly || first->second->part != owner.part))
            report.push_back(module + ": " + where + ": " + named + " has the mnemonic '" +
                             char(std::tolower(mnemonic)) + "' of " + first->second->what + " \"" +
                             first->second->text + "\"");
    }
}

std::vector<Owner> itemsOf(const std::vector<MenuItem>& items) {
    std::vector<Owner> owners;
    for (const MenuItem& item : items)
        if (!(item.style & MIS_SEPARATOR))
            owners.push_back({"menu item " + std::to_string(item.id), item.text});
    return owners;
}

void checkSubmenus(const std::string& module, ULONG menu, const std::vector<MenuItem>& items,
                   Report& report) {
    for (const MenuItem& item : items) {
        if (!(item.style & MIS_SUBMENU))
            continue;
        checkSpace(module,
                   "submenu " + std::to_string(item.id) + " of menu " + std::to_string(menu),
                   itemsOf(item.items), report);
        checkSubmenus(module, menu, item.items, report);
    }
}

// The buttons and static texts of a dialog, which the dialog manager's mnemonics reach.
std::vector<Owner> controlsOf(const DialogTemplate& dialog, int part = 0) {
    std::vector<Owner> owners;
    for (const ControlTemplate& c : dialog.controls)
        if (c.className == WC_BUTTON || c.className == WC_STATIC)
            owners.push_back({"control " + std::to_string(c.id), c.text, part});
    return owners;
}

void checkSharedSpaces(const ModuleContents& module, Report& report) {
    for (const SharedSpace& space : SharedSpaces) {
        auto outer = module.dialogs.find(space.dialog);
        if (outer == module.dialogs.end())
            continue;
        for (ULONG pageId : space.pages) {
            auto page = module.dialogs.find(pageId);
            if (page == module.dialogs.end())
                continue;
            std::vector<Owner> owners = controlsOf(outer->second);
            for (Owner& owner : controlsOf(page->second, 1))
                owners.push_back(std::move(owner));
            checkSpace(module.name,
                       "dialog " + std::to_string(space.dialog) + " with its page " +
                           std::to_string(pageId),
                       owners, report, true);
        }
    }
}

} // namespace

std::vector<std::string> mnemonicProblems(const ModuleContents& module) {
    Report report;
    for (const auto& [id, dialog] : module.dialogs) {
        std::vector<Owner> owners = controlsOf(dialog);
        std::string where = "dialog " + std::to_string(id);
        if (auto bar = module.menus.find(dialog.id); bar != module.menus.end()) {
            for (Owner& item : itemsOf(bar->second))
                owners.push_back(std::move(item));
            where += " with the bar of menu " + std::to_string(dialog.id);
        }
        checkSpace(module.name, where, owners, report);
    }
    checkSharedSpaces(module, report);
    for (const auto& [id, menu] : module.menus) {
        if (!module.dialogs.contains(id))
            checkSpace(module.name, "the bar of menu " + std::to_string(id), itemsOf(menu), report);
        checkSubmenus(module.name, id, menu, report);
    }
    return report;
}
