// Qt's message box and file dialog for the model's requests.
#include "platform/pm/templates.h"
#include "platform/qt/dialogs.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
class DialogsTest : public QtDriverTest {};

// Runs check on the message box once it shows, then presses its button `press`.
void whenBoxShows(std::function<void(QMessageBox*)> check, QMessageBox::StandardButton press) {
    QTimer::singleShot(0, [check, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        check(box);
        box->button(press)->click();
    });
}

TEST_F(DialogsTest, MessageBoxShowsTheStylesButtonsAndAnswersTheOneChosen) {
    whenBoxShows(
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QString("Caption"));
            EXPECT_EQ(box->text(), QString("Delete the file?"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        },
        QMessageBox::No);
    const ULONG answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Delete the file?", "Caption", 0,
                                       MB_YESNOCANCEL | MB_QUERY | MB_DEFBUTTON2);
    EXPECT_EQ(answer, MBID_NO);
}

TEST_F(DialogsTest, TheEndOfTheSessionAnswersMessageBoxesWithEsc) {
    QTimer::singleShot(0, [this] { driver->endSession(); });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Open", "Caption", 0, MB_OKCANCEL),
              MBID_CANCEL)
        << "the open box";
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Next", "Caption", 0, MB_YESNO), MBID_NO)
        << "a box after the end is not shown";
}

TEST_F(DialogsTest, OpenDialogForSeveralFilesStartsInTheFolderOfTheInitialPattern) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    FileDialogRequest request;
    request.multiple = true;
    request.title = "Add files";
    request.initialFile = (folder / "*.mp3").string();
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
    EXPECT_EQ(dialog.windowTitle(), QString("Add files"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()),
              std::filesystem::canonical(folder));
    ASSERT_FALSE(dialog.nameFilters().isEmpty());
    EXPECT_EQ(dialog.nameFilters().front(), QString("*.mp3"));
}

TEST_F(DialogsTest, CustomTemplateGivesQtsOwnDialogWithTheTemplatesTexts) {
    DialogTemplate custom;
    custom.title = "Choose files";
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
    request.custom = &custom;
    QFileDialog dialog;
    prepareFileDialog(dialog, request);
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
    void SetUp() override {
        DialogsTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("tarvo-file-dialog-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Albums");
        std::ofstream(folder / "a song with a long name.mp3") << std::string(80000, 'x');
        custom.controls = {
            {WC_BUTTON, "~OK", DID_OK, 0, 0, 0, 0, 0, {}},
            {WC_BUTTON, "Cancel", DID_CANCEL, 0, 0, 0, 0, 0, {}},
        };
        request.multiple = true;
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
    QTest::qWait(50);
    const QFontMetrics metrics(view->font());
    for (int r = 0; r < 2; ++r) {
        const QModelIndex row = view->model()->index(r, 0, view->rootIndex());
        for (int column = 0; column < view->header()->count(); ++column) {
            const QString text = row.siblingAtColumn(column).data().toString();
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
    first.resize(readable + QSize(120, 90));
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
    QTest::qWait(50);
    ok->repaint();
    EXPECT_EQ(ok->text(), QString("OK"));
    dialog.hide();
}
} // namespace
