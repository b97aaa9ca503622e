#include "platform/pm/messagebox.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/message_box_layout.h"
#include "platform/qt/message_box_text.h"
#include "platform/qt/text_codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
QMessageBox::Icon qtIcon(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::question:
        return QMessageBox::Question;
    case MessageBoxIcon::warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::information:
        return QMessageBox::Information;
    case MessageBoxIcon::error:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

QAbstractButton* addButton(QMessageBox& box, ULONG id) {
    switch (id) {
    case MBID_OK:
        return box.addButton(QMessageBox::Ok);
    case MBID_CANCEL:
        return box.addButton(QMessageBox::Cancel);
    case MBID_ABORT:
        return box.addButton(QMessageBox::Abort);
    case MBID_RETRY:
        return box.addButton(QMessageBox::Retry);
    case MBID_IGNORE:
        return box.addButton(QMessageBox::Ignore);
    case MBID_YES:
        return box.addButton(QMessageBox::Yes);
    case MBID_NO:
        return box.addButton(QMessageBox::No);
    case MBID_HELP:
        return box.addButton(QMessageBox::Help);
    default:
        return box.addButton(QMessageBox::tr("Enter"), QMessageBox::AcceptRole);
    }
}

// Qt's box, whose text also wraps inside a word that is wider than the box can be (its label
// clipped a long path without spaces). The person may select and copy the text: what
// reaches the clipboard from it is the text as it was given.
class TextBox : public QMessageBox {
public:
    TextBox(QWidget* parent, const QString& text) : QMessageBox(parent), given(text) {
        setText(text);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box for its text, then places it
        if (fitText())
            adjustPosition(parentWidget());
    }

private:
    bool fitText();
    void keepCopiesWhole(const QString& shown);
    QString given;
};

// When the label cannot hold the widest piece of the text, breaks every piece wider than the
// label of a box of Qt's usual width (half the screen, at most 500 pixels) has room for, and
// lets the box size itself again. True when the text changed.
bool TextBox::fitText() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || label->minimumSizeHint().width() <= label->width())
        return false;
    const QScreen* shownOn = screen();
    const int usual = std::min(shownOn ? shownOn->availableGeometry().width() / 2 : 500, 500);
    const int room = usual - (width() - label->contentsRect().width());
    const QFontMetrics metrics = label->fontMetrics();
    const QString shown =
        wrappableText(given, metrics, std::max(room, 8 * metrics.averageCharWidth()));
    if (shown == given)
        return false;
    setText(shown);
    keepCopiesWhole(shown);
    return true;
}

void TextBox::keepCopiesWhole(const QString& shown) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto copied = [clipboard, shown](QClipboard::Mode mode) {
        QString part = clipboard->text(mode);
        if (part.contains(QChar(WrapAnywhere)) && shown.contains(part))
            clipboard->setText(part.remove(QChar(WrapAnywhere)), mode);
    };
    connect(clipboard, &QClipboard::dataChanged, this, [copied] { copied(QClipboard::Clipboard); });
    connect(clipboard, &QClipboard::selectionChanged, this,
            [copied] { copied(QClipboard::Selection); });
}

#ifdef TARVO_TEST_HOOKS
// Builds with tests only: with TARVO_TEST_ANSWER_BOXES set, a box names itself on standard
// error and presses its default button once it is up, so that a test can run the program on a
// screen that no one sees (QT_QPA_PLATFORM=offscreen) and read what it showed.
void answerForTests(QMessageBox& box, const std::string& caption, const std::string& text) {
    if (std::getenv("TARVO_TEST_ANSWER_BOXES") == nullptr)
        return;
    std::fprintf(stderr, "message box [%s] %s\n", caption.c_str(), text.c_str());
    QTimer::singleShot(0, &box, [&box] {
        if (QPushButton* button = box.defaultButton())
            button->click();
        else
            box.reject();
    });
}
#else
void answerForTests(QMessageBox&, const std::string&, const std::string&) {}
#endif
} // namespace

ULONG showMessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                     ULONG style) {
    const MessageBoxLayout layout = messageBoxLayout(style);
    TextBox box(parent, displayText(text));
    // A notice of its owner (transient for it through the parent): no minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(displayText(caption));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(layout.icon));
    std::map<QAbstractButton*, ULONG> answers;
    for (ULONG id : layout.buttons) {
        QAbstractButton* button = addButton(box, id);
        answers[button] = id;
        if (id == layout.defaultButton)
            box.setDefaultButton(static_cast<QPushButton*>(button));
        if (id == layout.escapeButton)
            box.setEscapeButton(button);
    }
    answerForTests(box, caption, text);
    box.exec();
    auto it = answers.find(box.clickedButton());
    return it == answers.end() ? layout.escapeButton : it->second;
}
