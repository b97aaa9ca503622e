// The text of a line edit as the model holds it (internal to the screen driver). The line edit
// shows the model's bytes as displayText does; when the person edits it, the characters that
// stayed keep their bytes (an escaped "\xE9" stays the byte E9) and only what is new becomes
// UTF-8, so a field whose text is not valid UTF-8 loses nothing to an edit elsewhere in it.
#pragma once

#include "platform/os2types.h"

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class QLineEdit;

class FieldText {
public:
    // The model's text, and what the line edit shows of it.
    void show(const std::string& bytes);
    const QString& shown() const { return shownText; }
    const std::string& bytes() const { return modelBytes; }

    // The person changed the line edit's text from shown() to `edited`. Returns the model text
    // it stands for (which becomes bytes()), whether the change put in more than one character
    // at once (a paste or an input method's commit rather than a typed key), and where in the
    // new shown() the cursor stands behind it. shown() differs from `edited` when the edit cut
    // into an escaped byte: that byte goes whole.
    struct Edit {
        std::string bytes;
        bool onePiece = false;
        int cursor = 0;
    };
    Edit edit(const QString& edited);

    // The position in shown() of a byte offset of bytes(), at the start of its character.
    int shownIndex(std::size_t byteOffset) const;

private:
    struct Piece {
        QString shown;     // one character, or an escaped byte
        std::string bytes; // what it is in the model
    };
    void rebuild();

    std::vector<Piece> pieces; // the text, one character (or escaped byte) at a time
    std::string modelBytes;    // the pieces' bytes, joined
    QString shownText;         // the pieces as shown, joined
};

// Makes the line edit report the person's edits of window's text to the model: typed ones
// with inputText, those in one piece with inputTextPiece. pendingEdits (may be null) counts
// the edits not yet shown back.
void reportEdits(QLineEdit* line, HWND window, FieldText* text, int* pendingEdits);
// Shows the model's text in the line edit (when it differs), keeping the cursor where it was.
void showModelText(QLineEdit* line, FieldText& text, const std::string& bytes);
