// Basic types of the platform interfaces, as the system's code names them.
// Handles are 32-bit numbers (they are stored in 4-byte profile records); message parameters
// are pointer-sized so that a creation parameter can carry an object reference.
#pragma once

#include <cstdint>

using ULONG = std::uint32_t;
using LONG = std::int32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using UCHAR = std::uint8_t;
using CHAR = char;
using BYTE = std::uint8_t;
using BOOL = std::uint32_t;
using APIRET = ULONG;
using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;

using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HMODULE = LHANDLE;
using HPOINTER = LHANDLE;
using HACCEL = LHANDLE;
using HINI = LHANDLE;

using MPARAM = void*;
using MRESULT = void*;

#ifndef TRUE
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
#endif
constexpr ULONG NULLHANDLE = 0;

// Packing and unpacking of message parameters.
inline MPARAM MPVOID() {
    return nullptr;
}
inline MPARAM MPFROMLONG(ULONG v) {
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(v));
}
inline MPARAM MPFROMP(const void* p) {
    return const_cast<void*>(p);
}
inline MPARAM MPFROMHWND(HWND h) {
    return MPFROMLONG(h);
}
inline MPARAM MPFROMSHORT(USHORT s) {
    return MPFROMLONG(s);
}
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
    return MPFROMLONG(ULONG(lo) | (ULONG(hi) << 16));
}
inline ULONG LONGFROMMP(MPARAM mp) {
    return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp));
}
inline void* PVOIDFROMMP(MPARAM mp) {
    return mp;
}
inline HWND HWNDFROMMP(MPARAM mp) {
    return LONGFROMMP(mp);
}
inline USHORT SHORT1FROMMP(MPARAM mp) {
    return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF);
}
inline USHORT SHORT2FROMMP(MPARAM mp) {
    return static_cast<USHORT>(LONGFROMMP(mp) >> 16);
}
inline MRESULT MRFROMLONG(ULONG v) {
    return MPFROMLONG(v);
}
inline MRESULT MRFROMP(const void* p) {
    return const_cast<void*>(p);
}
inline MRESULT MRFROMSHORT(USHORT s) {
    return MPFROMLONG(s);
}
inline ULONG LONGFROMMR(MRESULT mr) {
    return LONGFROMMP(mr);
}
inline USHORT SHORT1FROMMR(MRESULT mr) {
    return SHORT1FROMMP(mr);
}
inline void* PVOIDFROMMR(MRESULT mr) {
    return mr;
}

// Window position record, exactly as it is stored (36 bytes, little-endian fields).
struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
static_assert(sizeof(SWP) == 36, "SWP is stored as a 36-byte block");
