/*
 * Flattens a help text and the files it includes into one list of lines, each with its own file
 * and line number. Reader::read goes through a text line by line, and include calls it again, so
 * that an included file's lines take the place of the @include line. The stack `open` serves to
 * detect cycles and limit the depth. Once result.error is set, the loops on all levels stop.
 */
#include "help_lines.h"

#include "platform/codepage/utf8.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::size_t MaxIncludeDepth = 32;

bool readFile(const std::string& path, std::string& text, std::string& reason) {
    std::error_code error;
    // The error_code forms do not throw, so a path that cannot be examined ends up as a reason
    // like the others.
    if (!std::filesystem::is_regular_file(path, error)) {
        reason = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail state of bytes, not of in, and so is read as empty text.
    if (!in) {
        reason = "cannot be read";
        return false;
    }
    text = bytes.str();
    return true;
}

bool isUtf8(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (static_cast<unsigned char>(line[i]) < 0x80) {
            ++i;
            continue;
        }
        // A length of 0 means no valid sequence starts here; otherwise i moves on by at least one
        // byte, so the loop ends.
        std::size_t length = utf8SequenceLength(line.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The quoted name of an @include line, or false.
bool includedName(std::string_view rest, std::string& name) {
    std::size_t open = rest.find_first_not_of(" \t");
    if (open == std::string_view::npos || rest[open] != '"')
        return false;
    std::size_t close = rest.find('"', open + 1);
    // Refuses an empty name and anything but blanks after the closing quote.
    if (close == std::string_view::npos || close == open + 1 ||
        rest.find_first_not_of(" \t", close + 1) != std::string_view::npos)
        return false;
    name = std::string(rest.substr(open + 1, close - open - 1));
    return true;
}

class Reader {
public:
    HelpLines result;

    void read(const std::string& name, const std::string& text) {
        // Normalized so that "a/../b.txt" and "b.txt" count as the same file when include looks
        // for cycles.
        std::string path = std::filesystem::path(name).lexically_normal().string();
        open.push_back(path);
        result.files.push_back(name);
        // Editors may put a byte order mark before UTF-8 text; it is not part of the first line.
        std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
        std::string line;
        for (int number = 1; result.error.empty() && std::getline(in, line); ++number) {
            // The file is read in binary, so a CR LF line end leaves its CR here.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            SourceLocation where{name, number};
            if (!isUtf8(line))
                fail(where, "the line is not UTF-8 text (save the file as UTF-8)");
            else if (isInclude(line))
                include(line.substr(line.find("@include") + 8), where);
            else
                result.lines.push_back({line, where});
        }
        // Only files still being read stay on the stack, so a file may be included twice in a row
        // but not from within itself.
        open.pop_back();
    }

private:
    std::vector<std::string> open; // the files being read, outermost first

    static bool isInclude(const std::string& line) {
        std::size_t start = line.find_first_not_of(" \t");
        // The word must end after its 8 characters: "@includes" is an ordinary line, while a bare
        // "@include" is taken as one and refused for its missing name.
        return start != std::string::npos && line.compare(start, 8, "@include") == 0 &&
               (line.size() == start + 8 || line[start + 8] == ' ' || line[start + 8] == '\t');
    }

    void fail(const SourceLocation& where, const std::string& reason) {
        if (result.error.empty())
            result.error = where.file + ":" + std::to_string(where.line) + ": " + reason;
    }

    void include(const std::string& rest, const SourceLocation& where) {
        std::string name;
        if (!includedName(rest, name))
            return fail(where, "@include needs one quoted file name");
        std::filesystem::path path(name);
        // A relative name starts at the including file's directory: "parts/a.txt" in
        // "help/main.txt" means "help/parts/a.txt".
        if (path.is_relative())
            path = std::filesystem::path(where.file).parent_path() / path;
        std::string resolved = path.lexically_normal().string();
        // The top file counts too, so at most 32 files are open at once. The test precedes reading
        // the next file.
        if (open.size() >= MaxIncludeDepth)
            return fail(where, "includes nested too deeply");
        for (const std::string& file : open) {
            if (file == resolved)
                return fail(where, "\"" + name + "\" includes itself");
        }
        std::string text, reason;
        if (!readFile(resolved, text, reason))
            return fail(where, "cannot include \"" + name + "\": " + reason);
        read(resolved, text);
    }
};

} // namespace

HelpLines readHelpLines(const std::string& path) {
    std::string text, reason;
    if (!readFile(path, text, reason)) {
        HelpLines failed;
        failed.error = path + ":0: cannot read the help source: " + reason;
        return failed;
    }
    return readHelpText(path, text);
}

HelpLines readHelpText(const std::string& name, const std::string& text) {
    Reader reader;
    reader.read(name, text);
    // The result is a member of a local object, which a plain return would copy.
    return std::move(reader.result);
}
