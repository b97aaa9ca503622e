// The person's actions, as the widgets report them. An action is queued and runs when the
// window model waits for input (QtDriver::waitForInput), outside Qt's signal handlers; the
// window it acted on is then shown again from the model, so that a refused action leaves
// the screen as the model has it.
#pragma once

#include "platform/os2types.h"

#include <functional>

// Queues action for window and ends the wait for input. Does nothing without a driver.
void postInput(HWND window, std::function<void()> action);
