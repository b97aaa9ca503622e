// The screen driver: mirrors the window model with Qt widgets and turns what the person does
// into the model's input functions. This header is free of Qt so the program's entry can
// include it.
#pragma once

#include <string>

// Starts Qt (QApplication over argc/argv, which it may edit and must outlive the driver) and
// installs the screen driver with setCurrentDriver. Returns false with a one-line reason in
// `error`, and installs nothing, when no display can be reached (displayReachable, with the
// program named after argv[0]) or the display has no screen. Call once, before the first window is
// created; a second call while the driver runs returns true and does nothing.
bool startQtDriver(int& argc, char** argv, std::string& error);

// Uninstalls the driver (setCurrentDriver(nullptr)) and ends Qt. Call after the last window
// of the program has been destroyed. Does nothing when the driver is not running.
void stopQtDriver();
