// How many files a reading command of tarvo-cli keeps in flight: on a network share each file
// waits for round trips, so many files read at once go many times faster than one after
// another; the output is the same either way.
#pragma once

#include "cli/command_line.h"
#include "platform/work/work_pool.h"

#include <memory>
#include <string>

// The option, its value a number of files 1 to MaxJobs.
inline constexpr const char* JobsOption = "--jobs";

// The files in flight that --jobs asks for, else DefaultJobs; 0 with message set for a value
// that is not a number from 1 to MaxJobs.
unsigned commandJobs(const CommandLine& line, std::string& message);

// The pool for jobs files in flight: its threads read them (none for 1: the command's own
// thread reads one file after another). Given --jobs, each file goes to the threads; without
// it, only while files are slow to come (a network share, a disk): files the system has in
// its cache are read faster one after another.
std::unique_ptr<WorkPool> commandPool(const CommandLine& line, unsigned jobs);
