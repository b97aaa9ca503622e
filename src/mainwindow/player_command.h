// The shell command that hands a file to the player.
#pragma once

#include <string>
#include <string_view>

// The text in single quotes for the shell, each quote of it written as '\'' so that no
// character is interpreted: the shell reads it back as exactly this one word.
std::string shellQuoted(std::string_view text);

// The player command with its first "$f" replaced by the quoted path. Quotes the person wrote
// around it ('$f' or "$f") are dropped, as the quoted path stands for them; the rest of the
// command stays as written. A command without "$f" is returned unchanged (no file is given).
std::string playerCommandLine(std::string_view player, std::string_view path);
