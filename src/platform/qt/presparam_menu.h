// The colour and font menu of a window's background: the chosen colour or font becomes the
// presentation parameter (PP_BACKGROUNDCOLOR, PP_FONTNAMESIZE) of the window's frame, set
// with WinSetPresParam, which sends WM_PRESPARAMCHANGED. Its items are the model's screen
// texts (STX_COLOURITEM, STX_FONTITEM), in the program's language.
#pragma once

#include "platform/os2types.h"

#include <QPoint>

// Opens the menu at globalPos for the background of window.
void showPresParamMenu(HWND window, const QPoint& globalPos);
