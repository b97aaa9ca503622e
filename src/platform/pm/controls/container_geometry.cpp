// Where a container's rows and cells lie, as the container counts them: rows of one height
// from the font below a heading line. The screen may draw its rows a little differently; it
// places the editor over the cell itself.
#include "platform/pm/controls/container_state.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {
constexpr LONG RowPadding = 6;
constexpr LONG HeadingPadding = 10;

// The metrics of the window's font (its own or inherited), else the dialog font.
FontMetrics fontOf(HWND window) {
    Driver* driver = currentDriver();
    if (driver == nullptr)
        return {8, 16};
    char name[128] = {};
    const ULONG length =
        WinQueryPresParam(window, PP_FONTNAMESIZE, 0, nullptr, sizeof name - 1, name, 0);
    return length > 0 ? driver->fontMetrics(std::string(name, strnlen(name, length)))
                      : driver->dialogFont();
}

LONG headingHeightOf(HWND window) {
    return fontOf(window).charHeight + HeadingPadding;
}

LONG heightOf(HWND window) {
    SWP pos{};
    WinQueryWindowPos(window, &pos);
    return pos.cy;
}
} // namespace

LONG rowHeightOf(HWND window) {
    return fontOf(window).charHeight + RowPadding;
}

LONG visibleRows(HWND window) {
    return std::max<LONG>(1, (heightOf(window) - headingHeightOf(window)) / rowHeightOf(window));
}

LONG columnWidth(const FIELDINFO& field, const std::string& title) {
    if (field.cxWidth > 0)
        return static_cast<LONG>(field.cxWidth);
    Driver* driver = currentDriver();
    const LONG average = driver ? driver->dialogFont().averageCharWidth : 8;
    return std::max<LONG>(6, LONG(title.size()) + 4) * average;
}

RECTL cellRect(HWND window, const Container& self, LONG row, LONG column) {
    LONG left = 0;
    for (LONG c = 0; c < column; ++c) {
        const FIELDINFO* field = self.fields.shownAt(c);
        left += field ? columnWidth(*field, self.fields.titleOf(field)) : 0;
    }
    const FIELDINFO* field = self.fields.shownAt(column);
    const LONG width = field ? columnWidth(*field, self.fields.titleOf(field)) : 0;
    const LONG height = rowHeightOf(window);
    const LONG fromTop = headingHeightOf(window) + (row - self.topRow) * height;
    const LONG bottom = heightOf(window) - fromTop - height;
    return {left, bottom, left + width, bottom + height};
}

bool scrollToRow(HWND window, Container& self, LONG row) {
    if (row < 0)
        return false;
    const LONG page = visibleRows(window);
    const LONG top = row < self.topRow           ? row
                     : row >= self.topRow + page ? row - page + 1
                                                 : self.topRow;
    if (top == self.topRow)
        return false;
    self.topRow = top;
    return true;
}

} // namespace controls
