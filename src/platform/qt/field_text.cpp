/*
 * Keeps a field's text as a list of pieces that pair what is shown with the model's bytes, so that
 * an edit of the shown text can be mapped back to bytes. Loading the model's text builds the list,
 * an edit replaces only the pieces it touched, and both then renew the joined copies. reportEdits
 * applies an edit here at once and posts the bytes to the model, and showModelText brings the
 * model's text back into the line edit.
 */
#include "platform/qt/field_text.h"

#include "platform/codepage/utf8.h"
#include "platform/pm/driver.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

#include <QLineEdit>
#include <algorithm>

void FieldText::rebuild() {
    modelBytes.clear();
    shownText.clear();
    for (const Piece& piece : pieces) {
        modelBytes += piece.bytes;
        shownText += piece.shown;
    }
}

void FieldText::show(const std::string& bytes) {
    pieces.clear();
    const std::string_view all = bytes;
    for (std::size_t i = 0; i < all.size();) {
        const std::size_t n = utf8CharacterLength(all.substr(i));
        if (n == 0) {
            pieces.push_back(
                {escapedByte(static_cast<unsigned char>(all[i])), std::string(all.substr(i, 1))});
            ++i;
        } else {
            pieces.push_back(
                {QString::fromUtf8(all.data() + i, qsizetype(n)), std::string(all.substr(i, n))});
            i += n;
        }
    }
    rebuild();
}

FieldText::Edit FieldText::edit(const QString& edited) {
    // What both texts share at the start and, after it, at the end.
    const qsizetype most = std::min(shownText.size(), edited.size());
    qsizetype same = 0;
    while (same < most && shownText[same] == edited[same])
        ++same;
    qsizetype sameEnd = 0;
    // The shared end stops short of the shared start, so no character is counted twice: "aa"
    // edited to "a" gives same 1 and sameEnd 0.
    while (sameEnd < most - same &&
           shownText[shownText.size() - 1 - sameEnd] == edited[edited.size() - 1 - sameEnd])
        ++sameEnd;
    // The pieces that lie whole within them stay. A piece the edit cut into (the person
    // deleted or typed inside an escaped "\xE9") goes whole, with what is left of it.
    std::size_t head = 0;
    qsizetype headShown = 0;
    // If "a\xE9" loses its last digit, same is 4 but the escaped piece ends at 5, so only "a" is
    // kept and the cursor goes to 1.
    while (head < pieces.size() && headShown + pieces[head].shown.size() <= same)
        headShown += pieces[head++].shown.size();
    std::size_t tail = pieces.size();
    qsizetype tailShown = 0;
    while (tail > head && tailShown + pieces[tail - 1].shown.size() <= sameEnd)
        tailShown += pieces[--tail].shown.size();

    // Each new character becomes a piece of its UTF-8 bytes.
    const QString middle = edited.mid(same, edited.size() - sameEnd - same);
    std::vector<Piece> next(pieces.begin(), pieces.begin() + std::ptrdiff_t(head));
    const int cursor = int(headShown + middle.size());
    std::size_t inserted = 0;
    for (qsizetype i = 0; i < middle.size(); ++inserted) {
        // A surrogate pair is one character, so typing a single character beyond U+FFFF does not
        // count as a paste.
        const qsizetype n = middle[i].isHighSurrogate() && i + 1 < middle.size() ? 2 : 1;
        const QString character = middle.mid(i, n);
        next.push_back({character, modelText(character)});
        i += n;
    }
    next.insert(next.end(), pieces.begin() + std::ptrdiff_t(tail), pieces.end());
    pieces = std::move(next);
    rebuild();
    return {modelBytes, inserted > 1, cursor};
}

int FieldText::shownIndex(std::size_t byteOffset) const {
    std::size_t bytes = 0;
    int shown = 0;
    for (const Piece& piece : pieces) {
        // An offset inside a character gives that character's start: with C3 A9 shown as one
        // character, offsets 0 and 1 give 0, and 2 gives 1. An offset past the end gives the full
        // shown length.
        if (bytes + piece.bytes.size() > byteOffset)
            break;
        bytes += piece.bytes.size();
        shown += int(piece.shown.size());
    }
    return shown;
}

// The connection keeps text and pendingEdits as plain pointers, so both must stay valid for as
// long as line can emit signals.
void reportEdits(QLineEdit* line, HWND window, FieldText* text, int* pendingEdits) {
    QObject::connect(line, &QLineEdit::textEdited, line,
                     [line, window, text, pendingEdits](const QString& edited) {
                         if (pendingEdits)
                             ++*pendingEdits;
                         const FieldText::Edit edit = text->edit(edited);
                         // setText does not emit textEdited, so this correction is not reported as
                         // another edit.
                         if (text->shown() != edited) {
                             line->setText(text->shown());
                             line->setCursorPosition(edit.cursor);
                         }
                         // The posted call holds its own copy of edit, so later typing cannot
                         // change the bytes it delivers.
                         postInput(window, [window, edit] {
                             if (edit.onePiece)
                                 inputTextPiece(window, edit.bytes);
                             else
                                 inputText(window, edit.bytes);
                         });
                     });
}

void showModelText(QLineEdit* line, FieldText& text, const std::string& bytes) {
    // The pieces are renewed even if the shown text is equal, because a typed "\xE9" and the
    // escaped byte E9 look the same but differ in bytes.
    text.show(bytes);
    if (line->text() == text.shown())
        return;
    // setText moves the cursor to the end, so its position is saved first and then limited to the
    // new length.
    const int cursor = line->cursorPosition();
    line->setText(text.shown());
    line->setCursorPosition(std::min<int>(cursor, int(text.shown().size())));
}
