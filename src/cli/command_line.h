// The options and paths of one tarvo-cli command.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The words after the command: options (all before or between the paths; "--" ends them)
// and the PATH arguments.
struct CommandLine {
    std::set<std::string> flags;               // options without a value that were given
    std::map<std::string, std::string> values; // options with a value (the last one wins)
    std::vector<std::string> paths;
};

// Splits words by the options the command knows, moving the paths out of words (thousands of
// them from a shell's glob are not copied). Returns false (with message set) for an option it
// does not know, an option without its value, or no PATH at all.
bool splitCommandLine(std::vector<std::string> words, const std::set<std::string>& flags,
                      const std::set<std::string>& valued, CommandLine& out, std::string& message);
