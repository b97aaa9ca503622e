/*
 * Reduces a whole new text to the one edit that leads to it, and lets through as much of that edit
 * as the limit and the code page allow. editInput has findEdit split off the common start and end,
 * passes the middle to typedPart or pastedPart, then joins the three and stores them through
 * editStoreText. What was refused comes back as flags in InputOutcome, for the window class to
 * report.
 */
#include "platform/pm/controls/edit_input.h"

#include "platform/pm/controls/field_bytes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace controls {

namespace {

// Offsets at which characters of the text begin, and its end.
std::vector<std::size_t> boundariesOf(std::string_view text) {
    // Offsets rise strictly, since characterLength gives at least 1 for a text that is not empty;
    // isBoundary's binary search needs that order.
    std::vector<std::size_t> at{0};
    for (std::size_t i = 0; i < text.size();) {
        i += characterLength(text.substr(i));
        at.push_back(i);
    }
    return at;
}

bool isBoundary(const std::vector<std::size_t>& boundaries, std::size_t offset) {
    return std::binary_search(boundaries.begin(), boundaries.end(), offset);
}

} // namespace

TextEdit findEdit(std::string_view oldText, std::string_view newText) {
    // The same characters at the start: a boundary of the old text that both share up to.
    std::size_t prefix = 0;
    while (prefix < oldText.size()) {
        const std::size_t n = characterLength(oldText.substr(prefix));
        // Equal bytes are not enough: a lone C3 in the old text matches the first byte of é (C3
        // A9) in the new one, but the lengths 1 and 2 differ, so the start ends before it. An
        // exhausted new text gives an empty piece and stops here too.
        if (oldText.substr(prefix, n) != newText.substr(prefix, n) ||
            characterLength(newText.substr(prefix)) != n)
            break;
        prefix += n;
    }
    // The same bytes at the end, after the start, ending on boundaries of both.
    const std::size_t most = std::min(oldText.size(), newText.size()) - prefix;
    // Capped by `most` so that start and end never overlap: for "aa" to "aaa" the start takes 2
    // bytes, `most` is 0, and the edit is one "a" inserted at 2.
    std::size_t suffix = 0;
    while (suffix < most &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    const std::vector<std::size_t> oldBounds = boundariesOf(oldText);
    const std::vector<std::size_t> newBounds = boundariesOf(newText);
    // Bytes can match inside different characters: é (C3 A9) and ĩ (C4 A9) share their last byte,
    // but offset 1 is no boundary, so suffix falls back to 0. The loop ends there at the latest.
    while (suffix > 0 && !(isBoundary(oldBounds, oldText.size() - suffix) &&
                           isBoundary(newBounds, newText.size() - suffix)))
        --suffix;
    TextEdit edit;
    edit.at = prefix;
    edit.removed = oldText.size() - suffix - prefix;
    edit.inserted = newText.substr(prefix, newText.size() - suffix - prefix);
    return edit;
}

namespace {

// The characters of `inserted` that may go in, one by one, given the bytes already taken.
std::string typedPart(const EditState& edit, std::string_view inserted, std::size_t taken,
                      InputOutcome& outcome) {
    std::string kept;
    for (std::size_t i = 0; i < inserted.size();) {
        const std::size_t n = characterLength(inserted.substr(i));
        const std::string_view character = inserted.substr(i, n);
        i += n;
        const std::optional<std::size_t> bytes = characterBytes(edit.codePage, character);
        // A refused character does not end the loop. With limit 4, 3 bytes taken and no code page,
        // "éa" loses é (3 + 2 > 4) and keeps "a" (3 + 1).
        if (!bytes) {
            outcome.unencodable = true;
        } else if (taken + *bytes > edit.textLimit) {
            outcome.overLimit = true;
        } else {
            kept += character;
            taken += *bytes;
        }
    }
    return kept;
}

// The whole of `inserted`, or nothing.
std::string pastedPart(const EditState& edit, std::string_view inserted, std::size_t taken,
                       InputOutcome& outcome) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < inserted.size();) {
        const std::size_t n = characterLength(inserted.substr(i));
        const std::optional<std::size_t> b = characterBytes(edit.codePage, inserted.substr(i, n));
        // Returns before the limit is looked at, so a paste sets at most one of the two flags.
        if (!b) {
            outcome.unencodable = true;
            return {};
        }
        bytes += *b;
        i += n;
    }
    if (taken + bytes > edit.textLimit) {
        outcome.overLimit = true;
        return {};
    }
    return std::string(inserted);
}

} // namespace

InputOutcome editInput(HWND window, EditState& edit, std::string_view newText, bool onePiece) {
    const std::string oldText = storedWindowText(window);
    const TextEdit change = findEdit(oldText, newText);
    const std::string_view head = std::string_view(oldText).substr(0, change.at);
    const std::string_view tail = std::string_view(oldText).substr(change.at + change.removed);
    // Counts only what stays, so typing over a character works in a full field: with limit 3,
    // "abc" to "axc" has 2 bytes taken and room for the x.
    const std::size_t taken = textBytes(edit.codePage, head) + textBytes(edit.codePage, tail);
    InputOutcome outcome;
    const std::string put = onePiece ? pastedPart(edit, change.inserted, taken, outcome)
                                     : typedPart(edit, change.inserted, taken, outcome);
    std::string text = std::string(head) + put + std::string(tail);
    // Input refused without removing anything gives the old text again; skipping the store then
    // keeps the selection, first character and changed flag as they were.
    outcome.changed = text != oldText;
    if (outcome.changed)
        editStoreText(window, edit, std::move(text), change.at + put.size());
    return outcome;
}

} // namespace controls
