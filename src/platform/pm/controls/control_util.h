// Small helpers the control classes share: reading item indexes from message parameters,
// packing results and copying texts into callers' buffers. Internal to controls/.
#pragma once

#include "platform/pm/controls/list_store.h"
#include "platform/pm/window_class.h"

#include <cstddef>
#include <string_view>

namespace controls {

// An item index from a parameter. The platform packs indexes as a SHORT in the low 16 bits
// (MPFROMSHORT), where the LIT_ codes are 0xFFFF to 0xFFFC; lists beyond 32767 items pass
// the index whole (MPFROMLONG), where the LIT_ codes are negative LONGs. Both forms are read,
// so 0xFFFC to 0xFFFF always mean LIT_ codes: items 65532 to 65535 cannot be named.
inline LONG indexFromMP(MPARAM mp) {
    const ULONG v = LONGFROMMP(mp);
    return v >= 0xFFFC && v <= 0xFFFF ? static_cast<LONG>(v) - 0x10000 : static_cast<LONG>(v);
}
// An item index packed into 16 bits beside another value (MPFROM2SHORT): 0xFFFF to 0xFFFC
// are the LIT_ codes, any other value an index up to 65531.
inline LONG shortIndex(USHORT packed) {
    return packed >= 0xFFFC ? static_cast<LONG>(packed) - 0x10000 : static_cast<LONG>(packed);
}

// Index and buffer size of LM_QUERYITEMTEXT, in either packing (MPFROM2SHORT, or
// MPFROMITEMTEXTQUERY with the whole index when anything lies above the low 32 bits).
struct ItemTextQuery {
    LONG index;
    std::size_t bufferSize;
};
inline ItemTextQuery itemTextQueryFromMP(MPARAM mp) {
    const auto v = reinterpret_cast<std::uintptr_t>(mp);
    if ((v >> 32) != 0)
        return {static_cast<LONG>(static_cast<ULONG>(v)), static_cast<std::size_t>(v >> 32)};
    return {shortIndex(SHORT1FROMMP(mp)), SHORT2FROMMP(mp)};
}

inline MRESULT longResult(LONG value) {
    return MRFROMLONG(static_cast<ULONG>(value));
}
inline MRESULT boolResult(bool value) {
    return MRFROMLONG(value ? TRUE : FALSE);
}

// A store position as the LONG a list message returns; npos becomes LIT_NONE.
inline LONG itemResult(std::size_t index) {
    return index == ListStore::npos ? LIT_NONE : static_cast<LONG>(index);
}

// Copies at most capacity - 1 bytes of text and a NUL into buffer; returns the bytes copied
// (0, buffer untouched, when buffer is null or capacity is 0).
std::size_t copyText(std::string_view text, char* buffer, std::size_t capacity);

// The longest prefix of text that fits in limit bytes. When text is valid UTF-8 the cut does
// not split a character; any other text (a single-byte code page) is cut at the byte.
std::string_view cutToBytes(std::string_view text, std::size_t limit);

} // namespace controls
