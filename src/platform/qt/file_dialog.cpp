#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/text_codec.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

namespace {
// What the person made of the file dialogs in this run: the size and the view (columns,
// sidebar, view mode), given to every file dialog opened after.
struct FileDialogLook {
    QSize size;
    QByteArray state;
};
FileDialogLook& rememberedLook() {
    static FileDialogLook look;
    return look;
}

// A size at which the sidebar and the name, size, type and date columns fit side by side.
QSize readableSize(const QWidget& dialog) {
    const QFontMetrics metrics(dialog.font());
    return {metrics.averageCharWidth() * 140, metrics.height() * 30};
}

// The sidebar as wide as a folder name of some twenty characters.
void makeSidebarReadable(QFileDialog& dialog, int width) {
    auto* splitter = dialog.findChild<QSplitter*>();
    if (splitter == nullptr || splitter->count() != 2)
        return;
    const int sidebar = QFontMetrics(dialog.font()).averageCharWidth() * 24;
    splitter->setSizes({sidebar, width - sidebar});
}

// Size, type and date as wide as their texts; the name takes the rest.
void makeColumnsReadable(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    if (view == nullptr)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void useLook(QFileDialog& dialog) {
    const FileDialogLook& look = rememberedLook();
    dialog.setViewMode(QFileDialog::Detail);
    makeColumnsReadable(dialog);
    if (!look.state.isEmpty()) {
        dialog.restoreState(look.state);
        dialog.resize(look.size);
        return;
    }
    const QSize size = readableSize(dialog);
    dialog.resize(size);
    makeSidebarReadable(dialog, size.width());
}

// Qt's dialog names its OK button after what it would do ("Open" while a folder is chosen);
// the button keeps the text it was given instead. Set again before each paint, since the
// dialog relabels it from several places.
class KeepButtonText : public QObject {
public:
    KeepButtonText(QAbstractButton* button, QString text)
        : QObject(button), button(button), text(std::move(text)) {
        button->installEventFilter(this);
        button->setText(this->text);
    }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == button && event->type() == QEvent::Paint && button->text() != text)
            button->setText(text);
        return false;
    }

private:
    QAbstractButton* button;
    QString text;
};

void keepAcceptText(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (buttons == nullptr)
        return;
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            new KeepButtonText(button, dialog.labelText(QFileDialog::Accept));
    }
}
// The labels of the custom template: the OK and Cancel buttons by their ids, and each
// static text by the control that follows it (the file name field, the type list).
void useTemplateTexts(QFileDialog& dialog, const DialogTemplate& custom) {
    if (!custom.title.empty())
        dialog.setWindowTitle(displayText(custom.title));
    const std::vector<ControlTemplate>& controls = custom.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.className == WC_BUTTON && c.id == DID_OK && !c.text.empty())
            dialog.setLabelText(QFileDialog::Accept, plainText(c.text));
        else if (c.className == WC_BUTTON && c.id == DID_CANCEL && !c.text.empty())
            dialog.setLabelText(QFileDialog::Reject, plainText(c.text));
        else if (c.className == WC_STATIC && i + 1 < controls.size() && !c.text.empty()) {
            const std::string& next = controls[i + 1].className;
            if (next == WC_ENTRYFIELD)
                dialog.setLabelText(QFileDialog::FileName, plainText(c.text));
            else if (next == WC_COMBOBOX)
                dialog.setLabelText(QFileDialog::FileType, plainText(c.text));
        }
    }
}

// The initial file: a directory opens there; a name with wildcards filters the names.
void useInitialFile(QFileDialog& dialog, const std::string& initialFile) {
    if (initialFile.empty())
        return;
    const QString path = displayText(initialFile);
    const QFileInfo info(path);
    if (info.isDir() || path.endsWith(QLatin1Char('/'))) {
        dialog.setDirectory(path);
        return;
    }
    dialog.setDirectory(info.absolutePath());
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        dialog.setNameFilters({name, QFileDialog::tr("All files (*)")});
    else
        dialog.selectFile(name);
}
} // namespace

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    if (!request.title.empty())
        dialog.setWindowTitle(displayText(request.title));
    if (request.saveAs) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles
                                            : QFileDialog::ExistingFile);
    }
    if (request.custom != nullptr) {
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        useTemplateTexts(dialog, *request.custom);
    }
    if (!request.okButton.empty())
        dialog.setLabelText(QFileDialog::Accept, plainText(request.okButton));
    if (request.custom != nullptr || !request.okButton.empty())
        keepAcceptText(dialog);
    useInitialFile(dialog, request.initialFile);
    useLook(dialog);
}

void rememberFileDialogLook(const QFileDialog& dialog) {
    rememberedLook() = {dialog.size(), dialog.saveState()};
}

FileDialogAnswer showFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, request);
    FileDialogAnswer answer;
    const int result = dialog.exec();
    rememberFileDialogLook(dialog);
    if (result != QDialog::Accepted)
        return answer;
    for (const QString& file : dialog.selectedFiles())
        answer.files.push_back(modelText(file));
    answer.ok = !answer.files.empty();
    return answer;
}
