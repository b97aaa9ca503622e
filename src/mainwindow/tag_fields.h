// The editable ID3v1 tag fields of the main window with their keep rules.
#pragma once

class Application;

// Fills the fields from the current file (or empties them), following the keep rules while
// stepping, and sets their editability and the tag state text.
void showTagFields(Application& app);
// Selects the genre entry of the current file, or the no-genre entry.
void selectGenre(Application& app);
// Copies the fields into the current file's tag in memory. With all, empty fields and a
// zero track are taken over too.
void storeTagFields(Application& app, bool all);
// Stores the fields, writes the tag and shows the file again.
void saveCurrentTag(Application& app, bool all);
