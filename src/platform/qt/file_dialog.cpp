#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/text_codec.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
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
    useInitialFile(dialog, request.initialFile);
}

FileDialogAnswer showFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, request);
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    for (const QString& file : dialog.selectedFiles())
        answer.files.push_back(modelText(file));
    answer.ok = !answer.files.empty();
    return answer;
}
