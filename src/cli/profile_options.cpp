/*
 * Splits the -i words from a command's other words and feeds them to parseOptions in the form of
 * main's arguments.
 */
#include "cli/profile_options.h"

#include "base/globals.h"
#include "base/options.h"

#include <strings.h>
#include <utility>

bool isProfileOption(const std::string& word) {
    return strncasecmp(word.c_str(), "-i", 2) == 0;
}

void applyProfileOptions(const std::vector<std::string>& options) {
    // An argv[0] inside programDirectory keeps that directory as it is, so it must be known before
    // this call.
    std::string argv0 = std::string(programDirectory) + "tarvo-cli";
    std::vector<std::string> words = options;
    std::vector<char*> arguments{argv0.data()};
    for (std::string& word : words)
        arguments.push_back(word.data());
    // The closing null is not counted: one option gives argc 2.
    arguments.push_back(nullptr);
    parseOptions(static_cast<int>(arguments.size() - 1), arguments.data());
}

std::vector<std::string> takeProfileOptions(std::vector<std::string> words) {
    std::vector<std::string> profile, rest;
    rest.reserve(words.size());
    for (std::string& word : words)
        (isProfileOption(word) ? profile : rest).push_back(std::move(word));
    applyProfileOptions(profile);
    return rest;
}
