// Qt's own modal dialogs for the model's message boxes and standard file dialog.
#pragma once

#include "platform/pm/driver.h"

class QFileDialog;
class QWidget;

// Shows the message box (modal, over parent when given) and returns the button chosen
// (MBID_*); Esc and the close button give the layout's escape button.
ULONG showMessageBox(QWidget* parent, const std::string& text, const std::string& caption,
                     ULONG style);

// Shows the file dialog for the request: the desktop's native one, or with a custom
// template Qt's own dialog with the template's texts.
FileDialogAnswer showFileDialog(QWidget* parent, const FileDialogRequest& request);

// Sets up dialog for the request (modes, texts, the initial file, the size and view the
// person last gave a file dialog in this run, else a size at which the detail columns are
// readable); the OK button keeps the text the request or its template gives it.
// showFileDialog runs it.
void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
// Keeps the dialog's size and view for the file dialogs opened after it in this run.
void rememberFileDialogLook(const QFileDialog& dialog);
