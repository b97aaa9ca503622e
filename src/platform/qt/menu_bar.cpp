/*
 * Builds Qt menu entries from the model's tree of items, calling itself for each submenu. Every
 * plain item reports its id through the one function passed down the tree. The QObjects made here
 * have the menu as parent and go with it.
 */
#include "platform/qt/menu_bar.h"

#include "platform/pm/styles.h"
#include "platform/qt/text_codec.h"

#include <QAction>
#include <QMenu>

QString menuItemText(const std::string& text) {
    return mnemonicText(text);
}

void addMenuItems(QWidget* menu, const std::vector<MenuItem>& items,
                  const std::function<void(USHORT)>& chosen) {
    for (const MenuItem& item : items) {
        if (item.style & MIS_SEPARATOR) {
            auto* separator = new QAction(menu);
            separator->setSeparator(true);
            menu->addAction(separator);
            continue;
        }
        if (item.style & MIS_SUBMENU) {
            auto* submenu = new QMenu(menuItemText(item.text), menu);
            addMenuItems(submenu, item.items, chosen);
            submenu->menuAction()->setEnabled(!(item.attr & MIA_DISABLED));
            menu->addAction(submenu->menuAction());
            continue;
        }
        auto* action = new QAction(menuItemText(item.text), menu);
        action->setEnabled(!(item.attr & MIA_DISABLED));
        if (item.attr & MIA_CHECKED) {
            action->setCheckable(true);
            // setChecked has no effect on an action that is not checkable, so the order counts.
            action->setChecked(true);
        }
        const USHORT id = item.id;
        // The function and the id are captured by copy, as the item list need not outlive this
        // call.
        QObject::connect(action, &QAction::triggered, menu, [chosen, id] { chosen(id); });
        menu->addAction(action);
    }
}
