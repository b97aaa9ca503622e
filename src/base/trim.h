#pragma once

// Removes trailing white space (space, tab, line feed, vertical tab, form feed, carriage
// return) in place by writing terminating zeros; returns the same text.
char* trimTrailingSpace(char* text);
