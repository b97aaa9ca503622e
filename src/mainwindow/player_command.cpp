/*
 * Builds shell command lines by text substitution alone and runs nothing; the path is quoted here,
 * so spaces or quotes in it stay inside one argument.
 */
#include "mainwindow/player_command.h"

namespace {
constexpr std::string_view FileCode = "$f";
}

std::string shellQuoted(std::string_view text) {
    // The text it's becomes 'it'\''s', and an empty text becomes '', which is still one word.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''"; // end the quotes, an escaped quote, quotes again
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string playerCommandLine(std::string_view player, std::string_view path) {
    const std::size_t at = player.find(FileCode);
    if (at == std::string_view::npos)
        return std::string(player);
    std::size_t begin = at;
    std::size_t end = at + FileCode.size();
    // The range tests come first because they guard both index reads. For play "$f" -q, begin is 6
    // and end is 8 here; they widen to 5 and 9.
    const bool quotedByPerson = begin > 0 && end < player.size() &&
                                (player[begin - 1] == '\'' || player[begin - 1] == '"') &&
                                player[end] == player[begin - 1];
    if (quotedByPerson) {
        --begin;
        ++end;
    }
    std::string line(player.substr(0, begin));
    line += shellQuoted(path);
    line += player.substr(end);
    return line;
}
