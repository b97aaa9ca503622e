// The process asked to stop (SIGTERM from the session or `kill`, SIGHUP when the terminal
// goes, SIGINT for Ctrl+C) ends like a logout: the driver's session ends, the modal loops are
// abandoned and the program shuts down in order, keeping its settings.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Calls `stop` on Qt's event loop whenever one of those signals arrives, until the returned
// object goes; then the signals' former handling is restored.
std::unique_ptr<QObject> watchStopSignals(std::function<void()> stop);
