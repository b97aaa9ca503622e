// Standard output of the commands: a write that fails (a full disk, a reader gone) is kept,
// later writes are skipped, and the run ends telling it with a failure status.
#pragma once

#include <string_view>

// Writes text to standard output; false once any write to it has failed.
bool writeToStandardOutput(std::string_view text);

// Flushes standard output; false once any write to it has failed.
bool flushStandardOutput();

// True once a write to standard output has failed: a run then stops before its next file.
bool standardOutputFailed();

// The end of a run: flushes, and where something could not be written tells why on standard
// error and returns a failure status instead of a success.
int endStandardOutput(int status);
