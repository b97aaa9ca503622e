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
};

// The mnemonic character after the first "~" (before a "\t" accelerator text), 0 for none; -1
// when the "~" has nothing after it.
int mnemonicOf(const std::string& text) {
    const std::string label = text.substr(0, text.find('\t'));
    const std::size_t at = label.find('~');
    if (at == std::string::npos)
        return 0;
    return at + 1 < label.size() ? static_cast<unsigned char>(label[at + 1]) : -1;
}

void checkSpace(const std::string& module, const std::string& where,
                const std::vector<Owner>& owners, Report& report) {
    std::map<int, const Owner*> taken;
    for (const Owner& owner : owners) {
        const int mnemonic = mnemonicOf(owner.text);
        if (mnemonic == 0)
            continue;
        const std::string named = owner.what + " \"" + owner.text + "\"";
        if (mnemonic < 0 || mnemonic >= 0x80 || !std::isalnum(mnemonic)) {
            report.push_back(module + ": " + where + ": the mnemonic of " + named +
                             " is not an ASCII letter or digit");
            continue;
        }
        auto [first, added] = taken.emplace(std::tolower(mnemonic), &owner);
        if (!added)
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

} // namespace

std::vector<std::string> mnemonicProblems(const ModuleContents& module) {
    Report report;
    for (const auto& [id, dialog] : module.dialogs) {
        std::vector<Owner> owners;
        for (const ControlTemplate& c : dialog.controls)
            if (c.className == WC_BUTTON || c.className == WC_STATIC)
                owners.push_back({"control " + std::to_string(c.id), c.text});
        std::string where = "dialog " + std::to_string(id);
        if (auto bar = module.menus.find(dialog.id); bar != module.menus.end()) {
            for (Owner& item : itemsOf(bar->second))
                owners.push_back(std::move(item));
            where += " with the bar of menu " + std::to_string(dialog.id);
        }
        checkSpace(module.name, where, owners, report);
    }
    for (const auto& [id, menu] : module.menus) {
        if (!module.dialogs.contains(id))
            checkSpace(module.name, "the bar of menu " + std::to_string(id), itemsOf(menu), report);
        checkSubmenus(module.name, id, menu, report);
    }
    return report;
}
