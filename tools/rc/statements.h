// The statements of a resource script, one parser each, found by keyword in one table
// (statements.cpp).
//
// To add a statement kind: write its parser in its own file (tools/rc/dialog.cpp ...), declare
// it below, and add one row to the table in statements.cpp. A parser is called after its
// keyword has been read (keyword is that token, for its location); it reads the rest of the
// statement from the script, adds what it built to the library (Library::add), and returns
// false after a failure (Script::fail), which stops the compilation.
#pragma once

#include "library.h"
#include "script.h"

#include <span>
#include <string_view>

using StatementParser = bool (*)(Script& script, Library& library, const Token& keyword);

struct Statement {
    std::string_view keyword;
    StatementParser parse;
};

// Every statement kind, by keyword.
std::span<const Statement> statements();

// STRINGTABLE { id, "text" ... } (stringtable.cpp)
bool parseStringTable(Script& script, Library& library, const Token& keyword);

// DIALOG with its controls (dialog_statement.cpp)
bool parseDialog(Script& script, Library& library, const Token& keyword);
// MENU with MENUITEM and SUBMENU (menu_statement.cpp)
bool parseMenu(Script& script, Library& library, const Token& keyword);
// ACCELTABLE (accel_statement.cpp)
bool parseAccelTable(Script& script, Library& library, const Token& keyword);
// BITMAP and POINTER (also ICON) as rows of palette digits (image_statements.cpp)
bool parseBitmap(Script& script, Library& library, const Token& keyword);
bool parsePointer(Script& script, Library& library, const Token& keyword);
// HELPTABLE with HELPITEM and HELPSUBTABLE with HELPSUBITEM (help_table_statement.cpp)
bool parseHelpTable(Script& script, Library& library, const Token& keyword);
bool parseHelpSubTable(Script& script, Library& library, const Token& keyword);
