// How far a long run has come, on a terminal: after a second, a line on standard error
// counts the files done, redrawn in place ("\r") and taken away again before anything else is
// written to the terminal. Never shown where standard error is no terminal (a file, a pipe).
#pragma once

// Starts counting for a run.
void startProgress();
// Counts from 0 again for the next pass over the files of the run (reading them, changing
// them), the run's clock going on from startProgress.
void countAnew();
// Counts one file done; shows or redraws the line when due (a second after the start, then
// at most every tenth of a second).
void countProgress();
// Takes the line away, if shown, so that a message or a line of output starts on a clean line.
void clearProgress();
