// The line under the tag state that shows the texts of the shown file's ID3v2 tag, read-only,
// while setting 37 tags files that have one. It is not part of the window's template: with
// the setting off, the window is as it always was.
#pragma once

class Application;

// Makes the line (control mw::IdId3v2Texts, hidden) where the tag state line lies; shows it
// when setting 37 is on. Call once while the window is initialised, after the toolbar.
void createId3v2Line(Application& app);
// Shows or hides the line as setting 37 says: the window grows or shrinks by the line's height
// at the bottom, every other control keeping its place on the screen.
void followId3v2Setting(Application& app);
// Reads the texts of the current file's ID3v2 tag into app.currentId3v2 (nothing while the
// setting is off, for a locked file, or for a file without one) and shows them in the line.
void showId3v2Texts(Application& app);
