// Whether a display can be reached before Qt is started: Qt ends the process when its
// platform cannot connect, so the program checks first and reports a reason instead.
#pragma once

#include <string>

// True when QT_QPA_PLATFORM names a platform, or the Wayland socket of WAYLAND_DISPLAY exists,
// or the X server of DISPLAY accepts a connection. Otherwise false with a one-line reason.
bool displayReachable(std::string& reason);

// The X display number and host of a DISPLAY value ("[host]:number[.screen]"), or false
// when the value has no number.
bool parseDisplayName(const std::string& display, std::string& host, int& number);
