// Qt's message box and file dialog for the model's requests.
#include "platform/pm/templates.h"
#include "platform/qt/dialogs.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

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
} // namespace
