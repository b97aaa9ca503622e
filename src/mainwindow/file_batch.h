// The paths of one load on their way into the file list: gathered as the load finds them, then
// put in with one LM_INSERTMULTITEMS (sorted, an exact repeat left out), which gives exactly the
// list that adding them one at a time gives and lets the list size itself once.
#pragma once

#include "platform/os2types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Application;
struct PathsNotListed;

class FileBatch {
public:
    // Paths too long for an entry go to notListed, which outlives the batch.
    explicit FileBatch(PathsNotListed& notListed) : notListed(notListed) {}

    // Keeps path for the list; an empty one is passed over, one longer than an entry holds
    // (259 bytes) is never cut but added to notListed.
    void add(std::string_view path);
    // Tells notListed of a path the load could not look into (a directory too long).
    void leaveOut(const std::string& path);
    // The person stopped the load (Esc): what was kept so far is still put in, nothing more is
    // gathered.
    void stop() { stopRequested = true; }
    bool stopped() const { return stopRequested; }
    // Puts the paths kept into the file list of app and empties the batch: each one that no
    // entry has exactly already, once. Adds to fileCount and raises the list export's
    // pathWidth. Returns the number of entries added; 0, with the list unchanged, when the list
    // refused the batch or before the main window exists.
    ULONG insertInto(Application& app);

private:
    PathsNotListed& notListed;
    std::string texts;                 // every path kept, each with its NUL
    std::vector<std::uint32_t> starts; // where each path begins in texts
    std::size_t widest = 0;            // the path kept that takes the most columns ...
    ULONG widestColumns = 0;           // ... and how many (textColumns)
    bool stopRequested = false;
};
