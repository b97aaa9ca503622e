/*
 * Sorts a command's words into flags, valued options and paths in one pass, stopping at the first
 * word it cannot place.
 */
#include "cli/command_line.h"

#include <utility>

bool splitCommandLine(std::vector<std::string> words, const std::set<std::string>& flags,
                      const std::set<std::string>& valued, CommandLine& out, std::string& message) {
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& word = words[i];
        // A lone "-" or an empty word is shorter than two characters and so counts as a path.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            out.paths.push_back(std::move(word));
        } else if (word == "--") {
            optionsEnded = true;
        } else if (flags.count(word) != 0) {
            out.flags.insert(word);
        } else if (valued.count(word) != 0) {
            if (i + 1 >= words.size()) {
                message = "option " + word + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like: "--title --json" sets the title to
            // "--json".
            out.values[word] = words[++i];
        } else {
            message = "unknown option " + word;
            return false;
        }
    }
    if (out.paths.empty()) {
        message = "no PATH given";
        return false;
    }
    return true;
}
