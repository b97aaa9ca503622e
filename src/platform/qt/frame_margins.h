// The margins of a top-level frame on this screen: what the window system adds (title bar,
// borders) and the frame's menu bar.
#pragma once

#include "platform/pm/driver.h"

class FrameWidget;

// The margins of frame, shown by widget (nullptr while it has none yet). The window system's
// part is measured once the widget is on the screen, else estimated from the style.
FrameMargins screenFrameMargins(HWND frame, const FrameWidget* widget);
