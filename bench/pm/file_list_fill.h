// What the file list benchmarks share: a file list combo box of the window model, filled the
// way the main window fills it path by path (an exact, case-sensitive LM_SEARCHSTRING, then
// LM_INSERTITEM with LIT_SORTASCENDING for a new path), and the heap in use (mallinfo2: bytes
// handed out by malloc plus its mapped blocks) to tell what a list holds.
#pragma once

#include "platform/pm/window_class.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <malloc.h>
#include <string>
#include <vector>

inline HWND createFileList() {
    return WinCreateWindow(HWND_OBJECT, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 100, 20, 0, HWND_TOP,
                           24, nullptr, nullptr);
}

inline void addOneAtATime(HWND combo, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const MRESULT found =
            WinSendMsg(combo, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                       MPFROMP(path.c_str()));
        if (static_cast<LONG>(LONGFROMMR(found)) == LIT_NONE)
            WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)),
                       MPFROMP(path.c_str()));
    }
}

inline LONG itemCount(HWND combo) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, nullptr, nullptr)));
}

inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

inline std::size_t pathBytes(const std::vector<std::string>& paths) {
    std::size_t total = 0;
    for (const std::string& path : paths)
        total += path.size();
    return total;
}

// Reports what a list of paths holds beyond the heap in use before it was filled: bytes per
// entry, and their ratio to the bytes of the paths themselves.
inline void reportListBytes(benchmark::State& state, std::size_t heapBefore,
                            const std::vector<std::string>& paths) {
    const double listBytes = static_cast<double>(heapInUse() - heapBefore);
    const double n = static_cast<double>(paths.size());
    state.counters["bytes/entry"] = listBytes / n;
    state.counters["path bytes/entry"] = static_cast<double>(pathBytes(paths)) / n;
    state.counters["ratio"] = listBytes / static_cast<double>(pathBytes(paths));
}
