// Entry fields and spin buttons: what the person types goes to the model whole (the model
// takes or refuses it against the byte limit and the code page), and the widget shows the
// model's text again.
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/window_text.h"

EntryField::EntryField(HWND window, QWidget* parent) : QLineEdit(parent), MirrorWidget(window) {
    tagWidget(this, this);
    const ULONG style = windowStyle(window);
    if (style & ES_UNREADABLE)
        setEchoMode(QLineEdit::Password);
    setAlignment((style & ES_CENTER)  ? Qt::AlignHCenter
                 : (style & ES_RIGHT) ? Qt::AlignRight
                                      : Qt::AlignLeft);
    reportEdits(this, window, &shownText, &pendingEdits);
}

void EntryField::showText(const std::string& text) {
    // While more of the person's edits wait to reach the model, the field is ahead of it.
    if (pendingEdits <= 1)
        showModelText(this, shownText, text);
}

void EntryField::showState(const ControlView& view) {
    setReadOnly(view.readOnly);
    // After the person's typing the model's selection follows the text's end; the field
    // keeps its own cursor instead.
    const bool typed = pendingEdits > 0;
    if (typed)
        --pendingEdits;
    if (!typed) {
        const int start = shownText.shownIndex(std::size_t(std::max<LONG>(view.selectionStart, 0)));
        const int end = shownText.shownIndex(std::size_t(std::max<LONG>(view.selectionEnd, 0)));
        if (end > start)
            setSelection(start, end - start);
        else
            setCursorPosition(start);
    }
}

SpinButton::SpinButton(HWND window, QWidget* parent) : QSpinBox(parent), MirrorWidget(window) {
    tagWidget(this, this);
    const ULONG style = windowStyle(window);
    setWrapping(true);
    setReadOnly((style & SPBS_READONLY) != 0);
    const ULONG justify = style & SPBS_JUSTCENTER;
    setAlignment(justify == SPBS_JUSTCENTER  ? Qt::AlignHCenter
                 : justify == SPBS_JUSTRIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft);
    reportEdits(lineEdit(), window, &shownText, nullptr);
}

void SpinButton::showText(const std::string& text) {
    showModelText(lineEdit(), shownText, text);
}

void SpinButton::showState(const ControlView& view) {
    setRange(int(view.lower), int(view.upper));
    if (view.valueValid)
        setValue(int(view.value));
    // The model's text may be the person's typing that is not a value yet.
    showModelText(lineEdit(), shownText, windowText(handle));
}

void SpinButton::stepBy(int steps) {
    if (steps == 0 || isReadOnly())
        return;
    const HWND spin = handle;
    const LONG direction = steps > 0 ? 1 : -1;
    postInput(spin, [spin, direction] { inputSpin(spin, direction); });
}
