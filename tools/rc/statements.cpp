/*
 * Maps each statement keyword to its parser in one constant table, handed out as a read-only view.
 */
#include "statements.h"

#include <array>

namespace {

// The array size is deduced from the rows; ICON and POINTER share one parser.
constexpr std::array statementTable = {
    Statement{"STRINGTABLE", parseStringTable},
    Statement{"DIALOG", parseDialog},
    Statement{"MENU", parseMenu},
    Statement{"ACCELTABLE", parseAccelTable},
    Statement{"POINTER", parsePointer},
    Statement{"ICON", parsePointer},
    Statement{"BITMAP", parseBitmap},
    Statement{"HELPTABLE", parseHelpTable},
    Statement{"HELPSUBTABLE", parseHelpSubTable},
};

} // namespace

std::span<const Statement> statements() {
    // The span stays valid because the table has static storage.
    return statementTable;
}
