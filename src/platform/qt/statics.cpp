// Windows without input: containers, static texts, images, rectangles and group frames.
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/images.h"
#include "platform/qt/text_codec.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PlainWindow::PlainWindow(HWND window, QWidget* parent) : QWidget(parent), MirrorWidget(window) {
    // The same object is passed as widget and as mirror, so that mirrorOf can get from the Qt
    // object to the window it shows.
    tagWidget(this, this);
}

namespace {
// The centre bits win where two are set: DT_CENTER over DT_RIGHT, DT_VCENTER over DT_BOTTOM.
// DT_RIGHT alone gives right and top.
Qt::Alignment alignmentOf(ULONG style) {
    Qt::Alignment horizontal = (style & DT_CENTER)  ? Qt::AlignHCenter
                               : (style & DT_RIGHT) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    Qt::Alignment vertical = (style & DT_VCENTER)  ? Qt::AlignVCenter
                             : (style & DT_BOTTOM) ? Qt::AlignBottom
                                                   : Qt::AlignTop;
    return horizontal | vertical;
}
} // namespace

TextLabel::TextLabel(HWND window, QWidget* parent) : QLabel(parent), MirrorWidget(window) {
    tagWidget(this, this);
    const ULONG style = windowStyle(window);
    // QLabel would otherwise guess the format and could take a text with tags for rich text.
    setTextFormat(Qt::PlainText);
    // Alignment and wrapping are fixed here from the style at creation, while showText reads
    // DT_MNEMONIC again for each text.
    setAlignment(alignmentOf(style));
    setWordWrap((style & DT_WORDBREAK) != 0);
}

void TextLabel::showText(const std::string& text) {
    const bool mnemonic = (windowStyle(handle) & DT_MNEMONIC) != 0;
    setText(mnemonic ? plainText(text) : displayText(text));
    // An empty shownMnemonic tells paintEvent to leave the drawing to QLabel, so it must be
    // cleared when the new text has no '~'. The label's own text is set in either case, as QLabel
    // takes its size hint from it.
    shownMnemonic =
        mnemonic && text.find('~') != std::string::npos ? mnemonicText(text) : QString();
    // setText does nothing when the label already has that text, though the mnemonic may have
    // moved to another letter.
    update();
}

// A label's mnemonic is drawn underlined as the style draws them; QLabel draws one only for a
// label with a buddy, whose shortcut would take Alt and the letter from the dialog manager.
void TextLabel::paintEvent(QPaintEvent* event) {
    if (shownMnemonic.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    int flags = int(alignment()) | Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // With this flag the mnemonic's marker is still taken out of the text, but no underline is
    // drawn, for styles that don't show underlines at the moment.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shownMnemonic,
                          foregroundRole());
}

ImageLabel::ImageLabel(HWND window, QWidget* parent, bool icon)
    : QLabel(parent), MirrorWidget(window), icon(icon) {
    tagWidget(this, this);
    setAlignment(Qt::AlignCenter);
}

void ImageLabel::showText(const std::string& text) {
    std::optional<ULONG> id = resourceIdOf(text);
    // A text that gives no resource id clears the picture shown before.
    if (!id) {
        setPixmap({});
        return;
    }
    if (!icon) {
        setPixmap(bitmapPixmap(*id));
        return;
    }
    // The pixmap is made before the pointer is destroyed, and the label keeps only the pixmap.
    HPOINTER pointer = WinLoadPointer(HWND_DESKTOP, 0, *id);
    setPixmap(pointerPixmap(pointer));
    WinDestroyPointer(pointer);
}

RectangleWidget::RectangleWidget(HWND window, QWidget* parent, ULONG kind)
    : QFrame(parent), MirrorWidget(window) {
    tagWidget(this, this);
    switch (kind) {
    case SS_FGNDFRAME:
    case SS_HALFTONEFRAME:
    case SS_BKGNDFRAME:
        setFrameShape(QFrame::Box);
        break;
    // Every other kind is a filled rectangle. The automatic fill paints with the Window role, so
    // the wanted colour is copied into that role of this widget's palette: SS_HALFTONERECT fills
    // with Mid, and a kind not named here keeps the Window colour.
    default: {
        setAutoFillBackground(true);
        QPalette colours = palette();
        const QPalette::ColorRole role = kind == SS_FGNDRECT       ? QPalette::WindowText
                                         : kind == SS_HALFTONERECT ? QPalette::Mid
                                                                   : QPalette::Window;
        colours.setColor(QPalette::Window, colours.color(role));
        setPalette(colours);
        break;
    }
    }
}

GroupFrame::GroupFrame(HWND window, QWidget* parent) : QGroupBox(parent), MirrorWidget(window) {
    tagWidget(this, this);
}

void GroupFrame::showText(const std::string& text) {
    setTitle(plainText(text));
}
