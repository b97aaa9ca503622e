// Push buttons, check boxes and radio buttons. Qt never changes their state by itself here:
// a click goes to the model, which checks, unchecks or sends its command, and the widget
// shows the model's state again.
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/images.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

namespace {
template <class Button> void reportClicks(Button* button, HWND window) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [window] { postInput(window, [window] { inputClick(window); }); });
}

// The text with its mnemonic underlined as the style shows mnemonics. Alt and the letter go to
// the window model's dialog manager like every key, so Qt keeps no shortcut of its own for it.
void showMnemonicText(QAbstractButton* button, const std::string& text) {
    button->setText(mnemonicText(text));
    button->setShortcut(QKeySequence());
}
} // namespace

PushButton::PushButton(HWND window, QWidget* parent) : QPushButton(parent), MirrorWidget(window) {
    tagWidget(this, this);
    setAutoDefault(false);
    if (windowStyle(window) & BS_NOPOINTERFOCUS)
        setFocusPolicy(Qt::TabFocus);
    reportClicks(this, window);
}

void PushButton::showText(const std::string& text) {
    if (windowStyle(handle) & BS_BITMAP) {
        if (std::optional<ULONG> id = resourceIdOf(text)) {
            const QPixmap image = bitmapPixmap(*id);
            setIcon(image);
            setIconSize(image.size());
            setText({});
            return;
        }
    }
    showMnemonicText(this, text);
}

void PushButton::showState(const ControlView& view) {
    setDefault(view.isDefault);
}

CheckBox::CheckBox(HWND window, QWidget* parent) : QCheckBox(parent), MirrorWidget(window) {
    tagWidget(this, this);
    const ULONG style = windowStyle(window);
    const ULONG kind = style & BS_PRIMARYSTYLES;
    setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
    // A box that neither the mouse nor Tab may reach (one that only shows a state) takes no
    // focus at all.
    if ((style & BS_NOPOINTERFOCUS) && !(style & WS_TABSTOP))
        setFocusPolicy(Qt::NoFocus);
    reportClicks(this, window);
}

void CheckBox::nextCheckState() {
    // The model checks or unchecks the box (or, for a manual box, leaves it as it is).
}

void CheckBox::showText(const std::string& text) {
    showMnemonicText(this, text);
}

void CheckBox::showState(const ControlView& view) {
    setCheckState(view.checkState == 2   ? Qt::PartiallyChecked
                  : view.checkState == 1 ? Qt::Checked
                                         : Qt::Unchecked);
}

RadioButton::RadioButton(HWND window, QWidget* parent)
    : QRadioButton(parent), MirrorWidget(window) {
    tagWidget(this, this);
    // The model keeps one button of a group checked; Qt's own exclusivity would fight it.
    setAutoExclusive(false);
    reportClicks(this, window);
}

void RadioButton::nextCheckState() {
    // The model checks the button and unchecks the others of its group.
}

void RadioButton::showText(const std::string& text) {
    showMnemonicText(this, text);
}

void RadioButton::showState(const ControlView& view) {
    setChecked(view.checkState != 0);
}
