// The numeric spin button class (WC_SPINBUTTON): a value between two limits, shown as its
// text. The arrows step the value and wrap around at the limits; the person may also type a
// text, which becomes the value only when a query finds it a number within the limits.
#include "platform/decimal_text.h"
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/registry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace controls {

namespace {

struct SpinButton : ControlData {
    LONG value = 0;             // the value shown, or the last one taken from typed text
    LONG lower = 0;             // the lowest value (SPBM_SETLIMITS)
    LONG upper = 100;           // the highest value
    std::size_t textLimit = 11; // most bytes the person may type (SPBM_SETTEXTLIMIT)
};

SpinButton* stateOf(HWND window) {
    return controlDataAs<SpinButton>(window);
}

void showValue(HWND window, const SpinButton& self) {
    storeWindowText(window, std::to_string(self.value));
    controlChanged(window);
}

// The window text as a value within the limits: an optional sign and digits, with blanks
// around them allowed; nothing for any other text.
std::optional<LONG> typedValue(HWND window, const SpinButton& self) {
    std::string_view text = storedWindowText(window);
    DecimalPrefix number = readDecimal(text);
    if (number.length == 0 || text.find_first_not_of(' ', number.length) != text.npos)
        return std::nullopt;
    if (number.value < self.lower || number.value > self.upper)
        return std::nullopt;
    return LONG(number.value);
}

MRESULT create(HWND window) {
    auto state = std::make_unique<SpinButton>();
    showValue(window, *state);
    setControlData(window, std::move(state));
    return 0;
}

// mp1 = upper, mp2 = lower. Limits the wrong way round are refused and the old ones stay.
MRESULT setLimits(HWND window, SpinButton& self, MPARAM mp1, MPARAM mp2) {
    const LONG upper = SLONGFROMMP(mp1);
    const LONG lower = SLONGFROMMP(mp2);
    if (lower > upper)
        return boolResult(false);
    self.lower = lower;
    self.upper = upper;
    self.value = std::clamp(self.value, lower, upper);
    showValue(window, self);
    return boolResult(true);
}

MRESULT queryLimits(const SpinButton& self, MPARAM mp1, MPARAM mp2) {
    if (auto* upper = static_cast<LONG*>(PVOIDFROMMP(mp1)))
        *upper = self.upper;
    if (auto* lower = static_cast<LONG*>(PVOIDFROMMP(mp2)))
        *lower = self.lower;
    return boolResult(true);
}

// A value outside the limits is set to the nearer limit.
MRESULT setCurrentValue(HWND window, SpinButton& self, MPARAM mp1) {
    self.value = std::clamp(SLONGFROMMP(mp1), self.lower, self.upper);
    showValue(window, self);
    return boolResult(true);
}

// mp1 = LONG* for the value, SHORT2 of mp2 = SPBQ_*. TRUE when the text is a valid value; then
// (unless SPBQ_DONOTUPDATE) it becomes the value. When it is not, the held value is returned
// and SPBQ_ALWAYSUPDATE shows it again in place of the text.
MRESULT queryValue(HWND window, SpinButton& self, MPARAM mp1, MPARAM mp2) {
    const USHORT mode = SHORT2FROMMP(mp2);
    auto* out = static_cast<LONG*>(PVOIDFROMMP(mp1));
    const std::optional<LONG> typed = typedValue(window, self);
    if (typed && mode != SPBQ_DONOTUPDATE) {
        self.value = *typed;
        showValue(window, self);
    } else if (!typed && mode == SPBQ_ALWAYSUPDATE) {
        showValue(window, self);
    }
    if (out)
        *out = typed ? *typed : self.value;
    return boolResult(typed.has_value());
}

// A limit of 0 bytes is refused and the old limit stays.
MRESULT setTextLimit(HWND window, SpinButton& self, MPARAM mp1) {
    const USHORT limit = SHORT1FROMMP(mp1);
    if (limit == 0)
        return boolResult(false);
    self.textLimit = limit;
    controlChanged(window);
    return boolResult(true);
}

// Steps the value by delta, wrapping around from one limit to the other.
void spin(HWND window, SpinButton& self, std::int64_t delta) {
    const std::int64_t range = std::int64_t(self.upper) - self.lower + 1;
    const std::int64_t offset =
        ((std::int64_t(self.value) - self.lower + delta) % range + range) % range;
    self.value = static_cast<LONG>(self.lower + offset);
    showValue(window, self);
}

MRESULT spinBy(HWND window, SpinButton& self, MPARAM mp1, bool up) {
    const std::int64_t count = LONGFROMMP(mp1);
    spin(window, self, up ? count : -count);
    return boolResult(true);
}

// The person pressed an arrow: the value steps by one and the owner hears of it.
MRESULT inputSpin(HWND window, SpinButton& self, MPARAM mp1) {
    const bool up = SLONGFROMMP(mp1) > 0;
    const LONG old = self.value;
    spin(window, self, up ? 1 : -1);
    notifyOwner(window, up ? SPBN_UPARROW : SPBN_DOWNARROW);
    if (self.value != old)
        notifyOwner(window, SPBN_CHANGE);
    return boolResult(true);
}

// The person typed a text: it is kept, cut to the limit, until a query takes it.
MRESULT inputText(HWND window, SpinButton& self, MPARAM mp1) {
    if (windowStyle(window) & SPBS_READONLY)
        return boolResult(false);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
    const std::string_view typed = cutToBytes(text ? text : "", self.textLimit);
    if (windowStyle(window) & SPBS_NUMERICONLY) {
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (!(typed[i] >= '0' && typed[i] <= '9') && !(i == 0 && typed[i] == '-'))
                return boolResult(false);
        }
    }
    storeWindowText(window, std::string(typed));
    controlChanged(window);
    notifyOwner(window, SPBN_CHANGE);
    return boolResult(true);
}

MRESULT queryView(HWND window, SpinButton& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1))) {
        view->value = self.value;
        view->lower = self.lower;
        view->upper = self.upper;
        view->textLimit = static_cast<ULONG>(self.textLimit);
        view->valueValid = typedValue(window, self).has_value();
    }
    return boolResult(true);
}

MRESULT spinButtonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    SpinButton* self = stateOf(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case SPBM_SETLIMITS:
    case SPBM_OVERRIDESETLIMITS:
        return setLimits(window, *self, mp1, mp2);
    case SPBM_QUERYLIMITS:
        return queryLimits(*self, mp1, mp2);
    case SPBM_SETCURRENTVALUE:
        return setCurrentValue(window, *self, mp1);
    case SPBM_QUERYVALUE:
        return queryValue(window, *self, mp1, mp2);
    case SPBM_SETTEXTLIMIT:
        return setTextLimit(window, *self, mp1);
    case SPBM_SPINUP:
        return spinBy(window, *self, mp1, true);
    case SPBM_SPINDOWN:
        return spinBy(window, *self, mp1, false);
    case WM_INPUTSPIN:
        return inputSpin(window, *self, mp1);
    case WM_INPUTTEXT:
        return inputText(window, *self, mp1);
    case WM_QUERYCONTROLVIEW:
        return queryView(window, *self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_ENTRYFIELD);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace

void registerSpinButton() {
    WinRegisterClass(0, WC_SPINBUTTON, spinButtonProc, 0, 0);
}

} // namespace controls
