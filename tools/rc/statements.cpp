#include "statements.h"

#include <array>

namespace {

constexpr std::array statementTable = {
    Statement{"STRINGTABLE", parseStringTable},
};

} // namespace

std::span<const Statement> statements() {
    return statementTable;
}
