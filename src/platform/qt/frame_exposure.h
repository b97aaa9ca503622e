// Frames that were just shown, waited for until the window system shows them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

// Lets the window system put frames that were just shown on the screen, each of which paints
// as it is exposed: waits for their expose events, at most limit milliseconds. Work that
// follows on the screen's thread would keep them blank until it ends.
void awaitExposure(const std::vector<QPointer<QWidget>>& frames, int limit);
