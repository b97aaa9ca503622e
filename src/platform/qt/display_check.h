// Whether a display can be reached before Qt is started: Qt ends the process (with a core dump)
// when its platform cannot connect, so the driver checks first and gives a reason instead.
#pragma once

#include <string>

// True when the display named by the environment accepts a connection: the X server of DISPLAY
// or the Wayland socket of WAYLAND_DISPLAY (in XDG_RUNTIME_DIR unless it is a path). When
// QT_QPA_PLATFORM names a platform other than xcb or wayland, the choice is Qt's: true. Otherwise
// false with a one-line reason that tells a person how to start `program`, also when neither
// variable is set.
bool displayReachable(const std::string& program, std::string& reason);

// The host and X display number of a DISPLAY value ("[host]:number[.screen]"), or false when
// the value has no number there.
bool parseDisplayName(const std::string& display, std::string& host, int& number);
