// Whether the screen the program would open its windows on can be reached, tested before the
// screen driver starts (Qt ends the process when it cannot connect to a display).
#pragma once

#include <string>

// True when the display named by the environment can be connected to, or when the choice is
// left to the screen driver (QT_QPA_PLATFORM names a platform other than xcb or wayland).
// Otherwise false with a one-line reason in error, also when neither DISPLAY nor
// WAYLAND_DISPLAY is set (Qt would end the process with a core dump).
bool screenReachable(std::string& error);
