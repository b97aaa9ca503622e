// Entry fields and spin buttons: what the person types goes to the model whole (the model
// cuts it to the byte limit), and the widget shows the model's text again.
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/window_text.h"

#include <algorithm>

namespace {
void reportTyping(QLineEdit* field, HWND window, int* pendingEdits) {
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [window, pendingEdits](const QString& text) {
                         if (pendingEdits)
                             ++*pendingEdits;
                         const std::string bytes = modelText(text);
                         postInput(window, [window, bytes] { inputText(window, bytes); });
                     });
}

// Shows text, keeping the cursor where the person left it.
void showFieldText(QLineEdit* field, const QString& text) {
    if (field->text() == text)
        return;
    const int cursor = field->cursorPosition();
    field->setText(text);
    field->setCursorPosition(std::min<int>(cursor, int(text.size())));
}

// Characters of the model's text before byte offset.
int characterIndex(const std::string& text, LONG offset) {
    const std::size_t bytes =
        std::min<std::size_t>(std::size_t(std::max<LONG>(offset, 0)), text.size());
    return int(::displayText(text.substr(0, bytes)).size());
}
} // namespace

EntryField::EntryField(HWND window, QWidget* parent) : QLineEdit(parent), MirrorWidget(window) {
    tagWidget(this, this);
    const ULONG style = windowStyle(window);
    if (style & ES_UNREADABLE)
        setEchoMode(QLineEdit::Password);
    setAlignment((style & ES_CENTER)  ? Qt::AlignHCenter
                 : (style & ES_RIGHT) ? Qt::AlignRight
                                      : Qt::AlignLeft);
    reportTyping(this, window, &pendingEdits);
}

void EntryField::showText(const std::string& text) {
    // While more of the person's edits wait to reach the model, the field is ahead of it.
    if (pendingEdits <= 1)
        showFieldText(this, ::displayText(text));
}

void EntryField::showState(const ControlView& view) {
    setReadOnly(view.readOnly);
    // After the person's typing the model's selection follows the text's end; the field
    // keeps its own cursor instead.
    const bool typed = pendingEdits > 0;
    if (typed)
        --pendingEdits;
    if (!typed) {
        const std::string text = windowText(handle);
        const int start = characterIndex(text, view.selectionStart);
        const int end = characterIndex(text, view.selectionEnd);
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
    reportTyping(lineEdit(), window, nullptr);
}

void SpinButton::showText(const std::string& text) {
    showFieldText(lineEdit(), ::displayText(text));
}

void SpinButton::showState(const ControlView& view) {
    setRange(int(view.lower), int(view.upper));
    if (view.valueValid)
        setValue(int(view.value));
    // The model's text may be the person's typing that is not a value yet.
    showFieldText(lineEdit(), ::displayText(windowText(handle)));
}

void SpinButton::stepBy(int steps) {
    if (steps == 0 || isReadOnly())
        return;
    const HWND spin = handle;
    const LONG direction = steps > 0 ? 1 : -1;
    postInput(spin, [spin, direction] { inputSpin(spin, direction); });
}
