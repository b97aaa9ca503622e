// Menus of the model (menuItems of a frame's FID_MENU) as Qt menus.
#pragma once

#include "platform/pm/templates.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The Qt text of a menu item: "~" before the mnemonic becomes "&" (a literal "&" doubled) and
// the accelerator text after "\t" stays, which Qt menus show in their shortcut column.
QString menuItemText(const std::string& text);

// Adds the items to a QMenuBar or QMenu: submenus, separators, disabled and checked items;
// choosing an item calls chosen with its id.
void addMenuItems(QWidget* menu, const std::vector<MenuItem>& items,
                  const std::function<void(USHORT)>& chosen);
