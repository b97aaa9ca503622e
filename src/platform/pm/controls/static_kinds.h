// The window procedure of group frames; static_text.cpp hands SS_GROUPBOX windows to it.
#pragma once

#include "platform/pm/window_class.h"

namespace controls {

MRESULT groupFrameProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace controls
