// The stream information panel: what the first frame header of the current file says.
#pragma once

class Application;

// Fills the panel from the current file, or empties it without one.
void showStreamInfo(Application& app);
// Shows or hides the panel, moves the controls around it and changes the window height.
void setFileInfoVisible(Application& app, bool show);
