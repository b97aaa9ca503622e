// Qt's message box and file dialog for the model's requests.
#include "platform/pm/templates.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/message_box_text.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// Checks the message boxes that WinMessageBox() shows and the file dialogs that
// prepareFileDialog() sets up. A message box blocks its caller until it is answered, so the checks
// are queued on a zero timer first and run inside the box's own event loop, where they also press
// the button that lets the call return. The file dialogs are never run modally: they are prepared
// from a request, shown where the layout matters, and read directly. The size of a file dialog
// outlives the dialog itself, passed from one to the next by rememberFileDialogLook().
class DialogsTest : public QtDriverTest {};

// Runs check on the message box once it shows, then presses its button `press`.
void whenBoxShows(std::function<void(QMessageBox*)> check, QMessageBox::StandardButton press) {
    // Call this before opening the box: the timer fires once the box runs its event loop. The
    // function has returned by then, so both arguments are captured by value.
    QTimer::singleShot(0, [check, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        check(box);
        // The click closes the box and gives its answer, so it comes after the checks. The button
        // must be one that the box's style has, as button() gives null for others.
        box->button(press)->click();
    });
}

// The text without the places to break a line that wrappableText put in.
QString withoutBreaks(QString shown) {
    return shown.remove(QChar(WrapAnywhere));
}

TEST_F(DialogsTest, MessageBoxShowsTheStylesButtonsAndAnswersTheOneChosen) {
    whenBoxShows(
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QString("Caption"));
            EXPECT_EQ(box->text(), QString("Delete the file?"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            // MB_DEFBUTTON2 counts in the order Yes, No, Cancel, so the second button is No.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        },
        QMessageBox::No);
    // Returns only after the queued lambda has pressed No.
    const ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Delete the file?", "Caption", 0,
                                       MB_YESNOCANCEL | MB_QUERY | MB_DEFBUTTON2);
    EXPECT_EQ(answer, MBID_NO);
}

// A long path has no space to wrap at: Qt's box clipped it at its right edge. Such a text
// wraps anywhere, so that the whole path can be read, and the box keeps within the screen.
TEST_F(DialogsTest, AMessageBoxShowsALongPathWithoutSpacesWhole) {
    std::string path = "/srv/musik";
    for (int i = 0; i < 6; ++i)
        path += "/Sammlung_" + std::to_string(i) + "_Hoerbuecher_und_Konzertmitschnitte";
    path += "/" + std::string(90, 'x') + "_" + std::string(60, 'y') + ".mp3";
    const std::string text =
        path + " is neither a file nor a directory, or cannot be read (error 2).";
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().width(), screen.width());
        // The label needs no more room for its text, wrapped as it wraps, than it has.
        box->grab().save("/tmp/box.png");
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        const QFontMetrics metrics(label->font());
        EXPECT_GT(metrics.horizontalAdvance(QString::fromStdString(path)),
                  label->contentsRect().width())
            << "the path needs more than one line";
        EXPECT_EQ(withoutBreaks(box->text()), QString::fromStdString(text));
        // The text selected and copied is the text as it was given.
        label->setSelection(0, int(label->text().size()));
        label->setFocus();
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_EQ(copied, QString::fromStdString(text));
        EXPECT_EQ(withoutBreaks(copied), copied);
        checked = true;
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0,
                            MB_OK | MB_ERROR | MB_MOVEABLE),
              MBID_OK);
    EXPECT_TRUE(checked);
}

// Lines break between words; a word too wide for the box is broken first between its parts
// (after "_", "-", "."), inside a part only when the part alone is wider than the box: "a long
// path so|me_..." cut a short part that fitted on the next line.
TEST_F(DialogsTest, ALongWordBreaksBetweenItsPartsFirst) {
    const QFontMetrics metrics(QApplication::font());
    const int room = metrics.horizontalAdvance(QString(30, QLatin1Char('x')));
    const QString longPart = QString(50, QLatin1Char('n'));
    const QString text = QStringLiteral("Could not open a long path some_name_") + longPart +
                         QStringLiteral(".mp3 (error 2).");
    const QString shown = wrappableText(text, metrics, room);
    EXPECT_EQ(withoutBreaks(shown), text);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Could not open a long path some_") +
                                 QChar(WrapAnywhere) + QStringLiteral("name_") +
                                 QChar(WrapAnywhere) + QLatin1Char('n')))
        << shown.toStdString();
    // Only the part wider than the room is broken between its letters.
    EXPECT_TRUE(shown.contains(QStringLiteral("n") + QChar(WrapAnywhere) + QStringLiteral("n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("mp3 (error 2).")));
}

// Only a piece wider than the room is broken, between its characters, never inside one.
TEST_F(DialogsTest, OnlyAPieceTooWideForTheBoxWrapsAnywhere) {
    const QFontMetrics metrics(QApplication::font());
    const int room = metrics.horizontalAdvance(QString(20, QLatin1Char('x')));
    const QString accents = QString::fromUtf8("e\xCC\x81").repeated(30); // e, combining acute
    const struct {
        const char* name;
        QString text;
        bool broken;
    } cases[] = {
        {"short words", QStringLiteral("Could not open the file a.mp3 (error 2)."), false},
        {"a path broken at its slashes", QStringLiteral("/srv/musik/rock/live/a.mp3"), false},
        {"a long name", QStringLiteral("/srv/") + QString(60, QLatin1Char('n')) + ".mp3", true},
        {"its own zero-width space", QString(60, QLatin1Char('n')) + QChar(0x200B), false},
        {"accents", accents, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = wrappableText(c.text, metrics, room);
        if (c.broken) {
            EXPECT_NE(shown, c.text);
            EXPECT_EQ(withoutBreaks(shown), c.text);
        } else {
            EXPECT_EQ(shown, c.text);
        }
        for (qsizetype i = 1; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i] == QChar(0x301) && shown[i - 1] == QChar(0x200B)) << i;
    }
}

TEST_F(DialogsTest, TheEndOfTheSessionAnswersMessageBoxesWithEsc) {
    // Runs while the first box is open, so that box is closed by the end of the session and not by
    // a button.
    QTimer::singleShot(0, [this] { driver->endSession(); });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Open", "Caption", 0, MB_OKCANCEL),
              MBID_CANCEL)
        << "the open box";
    // No timer is set for this one: if the box were shown, nothing would answer it. Yes and No
    // offer no Cancel, so the answer for Esc is No.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Next", "Caption", 0, MB_YESNO), MBID_NO)
        << "a box after the end is not shown";
}

TEST_F(DialogsTest, OpenDialogForSeveralFilesStartsInTheFolderOfTheInitialPattern) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    FileDialogRequest request;
    request.multiple = true;
    request.title = "Add files";
    // The folder and the pattern travel in one string: the part before the last slash becomes the
    // start folder, "*.mp3" the first name filter.
    request.initialFile = (folder / "*.mp3").string();
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), QString("Add files"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    // canonical() gives the folder without links, dots or a closing slash, the form in which the
    // dialog's folder is compared.
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()),
              std::filesystem::canonical(folder));
    ASSERT_FALSE(dialog.nameFilters().isEmpty());
    EXPECT_EQ(dialog.nameFilters().front(), QString("*.mp3"));
}

TEST_F(DialogsTest, CustomTemplateGivesQtsOwnDialogWithTheTemplatesTexts) {
    DialogTemplate custom;
    custom.title = "Choose files";
    // The two static texts label the file name field and the type list, the two buttons give the
    // texts for accepting and rejecting. The tildes do not appear in the texts expected below.
    custom.controls = {
        {WC_STATIC, "File ~name:", 10, 0, 0, 0, 0, 0, {}},
        {WC_ENTRYFIELD, "", 11, 0, 0, 0, 0, 0, {}},
        {WC_STATIC, "Type:", 12, 0, 0, 0, 0, 0, {}},
        {WC_COMBOBOX, "", 13, 0, 0, 0, 0, 0, {}},
        {WC_BUTTON, "~Add", DID_OK, 0, 0, 0, 0, 0, {}},
        {WC_BUTTON, "Never mind", DID_CANCEL, 0, 0, 0, 0, 0, {}},
    };
    FileDialogRequest request;
    request.saveAs = true;
    // The request holds only a pointer, so the template must live until the dialog is prepared.
    request.custom = &custom;
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    // The template's label texts are for Qt's own dialog, so the platform's native one must be
    // off.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QString("Choose files"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QString("Add"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QString("Never mind"));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), QString("File name:"));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileType), QString("Type:"));
}

// A folder with a sub-folder and a file of 80,000 bytes, removed at the end.
class FileDialogLookTest : public DialogsTest {
protected:
    // The process id in the folder's name keeps test programs running side by side apart. Tests of
    // one process share the name, so each relies on TearDown() having removed the folder before.
    void SetUp() override {
        DialogsTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("tarvo-file-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Albums");
        // The temporary stream is closed at the end of the statement, so the file has its full
        // size before a dialog reads the folder.
        std::ofstream(folder / "a song with a long name.mp3") << std::string(80000, 'x');
        custom.controls = {
            {WC_BUTTON, "~OK", DID_OK, 0, 0, 0, 0, 0, {}},
            {WC_BUTTON, "Cancel", DID_CANCEL, 0, 0, 0, 0, 0, {}},
        };
        request.multiple = true;
        // Points to the fixture's own member, which lives as long as the request.
        request.custom = &custom;
        request.initialFile = (folder / "*.mp3").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        DialogsTest::TearDown();
    }
    std::filesystem::path folder;
    DialogTemplate custom;
    FileDialogRequest request;
};

// Finds the button by its role, because its text is what the test wants to check. Null when the
// dialog has no button box or no accepting button in it.
QPushButton* okButton(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>{})
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

TEST_F(FileDialogLookTest, ColumnsShowTheirTextsWhole) {
    QFileDialog dialog;
    // A large font, as on a screen of high resolution, needs wider columns than Qt's own.
    QFont large = dialog.font();
    large.setPointSize(18);
    dialog.setFont(large);
    prepareFileDialog(dialog, request);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible()) << "the detail view";
    // The folder is read in the background: the sub-folder and the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
    const QFontMetrics metrics(view->font());
    auto textAt = [&](int r, int column) {
        return view->model()->index(r, column, view->rootIndex()).data().toString();
    };
    auto fits = [&](int r, int column) {
        return view->header()->sectionSize(column) >= metrics.horizontalAdvance(textAt(r, column));
    };
    // The file's size, type and date come later, from a thread of Qt's, and the columns widen
    // to them after that: wait for both, at most Qt's five seconds (the checks below tell what
    // did not fit).
    [[maybe_unused]] const bool settled = QTest::qWaitFor([&] {
        bool shown = !textAt(0, 1).isEmpty() || !textAt(1, 1).isEmpty(); // the file's size
        for (int r = 0; r < 2; ++r)
            for (int column = 0; column < view->header()->count(); ++column)
                shown = shown && fits(r, column);
        return shown;
    });
    for (int r = 0; r < 2; ++r) {
        for (int column = 0; column < view->header()->count(); ++column) {
            const QString text = textAt(r, column);
            SCOPED_TRACE(text.toStdString());
            EXPECT_GE(view->header()->sectionSize(column), metrics.horizontalAdvance(text));
        }
    }
    dialog.hide();
}

TEST_F(FileDialogLookTest, TheSizeThePersonGaveIsKeptForTheNextDialog) {
    QFileDialog first;
    prepareFileDialog(first, request);
    const QSize readable = first.size();
    // The new size is relative to the prepared one, so the test holds whatever size an earlier
    // dialog left behind: 800 by 500 would become 920 by 590.
    first.resize(readable + QSize(120, 90));
    // Called directly, as the dialog is never run here.
    rememberFileDialogLook(first);
    QFileDialog second;
    prepareFileDialog(second, request);
    EXPECT_EQ(second.size(), readable + QSize(120, 90));
}

TEST_F(FileDialogLookTest, TheOkButtonKeepsTheTemplatesTextWhileAFolderIsChosen) {
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    dialog.show();
    QPushButton* ok = okButton(dialog);
    ASSERT_NE(ok, nullptr);
    dialog.selectFile((folder / "Albums").string().c_str());
    // Qt's dialog names the button again as the folder is read and the sub-folder chosen in it.
    auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return view->model()->rowCount(view->rootIndex()) == 2 &&
               view->selectionModel()->selectedRows().size() == 1;
    }));
    ok->repaint();
    EXPECT_EQ(ok->text(), QString("OK"));
    dialog.hide();
}
} // namespace
