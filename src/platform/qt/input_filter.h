// The application-wide event filter that turns the person's keys, focus changes and mouse
// buttons on mirrored windows into the model's input (the widgets report clicks, typing and
// choices themselves).
#pragma once

#include <QObject>
#include <memory>

// Makes the filter and installs it on the application; it is removed when destroyed.
std::unique_ptr<QObject> installInputFilter();
