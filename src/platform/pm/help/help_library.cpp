/*
 * Works on a library already in memory: finds a panel by id, derives the contents tree from the
 * flat panel order and levels, flattens a panel to text, and tests whether a level may come next.
 */
#include "platform/pm/help/help_library.h"

const HelpPanel* HelpLibrary::find(USHORT id) const {
    for (const HelpPanel& panel : panels) {
        if (panel.id == id)
            return &panel;
    }
    return nullptr;
}

std::vector<int> HelpLibrary::contentsParents() const {
    std::vector<int> parents(panels.size(), -1);
    // lastAt[n]: the index of the latest contents panel of level n.
    int lastAt[MaxHelpLevel + 1];
    for (int& at : lastAt)
        at = -1;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        UCHAR level = panels[i].level;
        if (level == 0 || level > MaxHelpLevel)
            continue;
        parents[i] = level > 1 ? lastAt[level - 1] : -1;
        lastAt[level] = static_cast<int>(i);
        // A new panel closes the deeper branches before it. With levels 1, 2, 1, 3 the last panel
        // gets -1 and not index 1, since the third panel cleared lastAt[2].
        for (UCHAR deeper = level + 1; deeper <= MaxHelpLevel; ++deeper)
            lastAt[deeper] = -1;
    }
    return parents;
}

std::string helpPanelText(const HelpPanel& panel) {
    std::string text = panel.title;
    for (const HelpBlock& block : panel.blocks) {
        for (const HelpText& item : block.items) {
            text += '\n';
            for (const HelpRun& run : item)
                text += run.text;
        }
    }
    return text;
}

bool helpLevelFits(UCHAR level, UCHAR lastLevel) {
    if (level == 0)
        return true;
    return level <= MaxHelpLevel && level <= lastLevel + 1;
}
