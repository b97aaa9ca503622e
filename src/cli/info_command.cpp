#include "cli/info_command.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio/stream_names.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/json_text.h"
#include "cli/terminal_text.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

// A tag text field: up to its first NUL, at most size - 1 bytes.
std::string_view fieldText(const char* field, size_t size) {
    return std::string_view(field, strnlen(field, size - 1));
}

template <typename Table> const char* nameAt(const Table& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()) || table[index] == nullptr)
        return UnknownText;
    return table[index];
}

// Builds one JSON object key by key, in the order they are added.
class JsonObject {
public:
    JsonObject() { body.reserve(640); }
    JsonObject& number(std::string_view key, long value) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return raw(key, std::string_view(digits, std::size_t(end - digits)));
    }
    JsonObject& flag(std::string_view key, bool value) {
        return raw(key, value ? "true" : "false");
    }
    JsonObject& text(std::string_view key, std::string_view value) {
        addKey(key);
        appendJsonString(body, value);
        return *this;
    }
    JsonObject& textOrNull(std::string_view key, const char* value) {
        return value != nullptr ? text(key, value) : raw(key, "null");
    }
    // bytes decoded from page as key; where some cannot be decoded, "<key>Bytes" follows
    // with every byte in hexadecimal.
    JsonObject& decoded(std::string_view key, std::string_view bytes, const CodePage& page) {
        DecodedText decoded = decodeText(page, bytes);
        text(key, decoded.text);
        return decoded.invalidBytes.empty()
                   ? *this
                   : raw(std::string(key) + "Bytes", "\"" + hexBytes(bytes) + "\"");
    }
    std::string close() { return std::move(body += '}'); }

private:
    void addKey(std::string_view key) {
        body += body.size() > 1 ? std::string_view(",\"") : std::string_view("\"");
        body += key;
        body += "\":";
    }
    JsonObject& raw(std::string_view key, std::string_view value) {
        addKey(key);
        body += value;
        return *this;
    }
    std::string body = "{";
};

std::string id3v2VersionText(const AudioFile& file) {
    char version[32];
    std::snprintf(version, sizeof version, "%d.%d.%d", file.id3v2Version[0], file.id3v2Version[1],
                  file.id3v2Version[2]);
    return version;
}

// Prints what file holds; false (reported on standard error, but for a missing file with
// --json, whose line says so) when it could not be read.
bool printInfo(const std::string& path, PathLook look, bool json, const GenreList& genres,
               const CodePage& tagPage) {
    AudioFile file(path.c_str(), look);
    const LoadResult& loaded = file.loadResult;
    bool toldByLine = json && file.fileMissing();
    if (std::string failure = loadFailureText(loaded); !failure.empty() && !toldByLine)
        reportFileError(path, failure);
    if (file.fileMissing() && !json)
        return false;
    reportLoadWarning(file);
    std::string out = json ? infoJson(file, genres, tagPage) : infoText(file, genres, tagPage);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    return loaded.state == LoadState::Loaded;
}

} // namespace

std::string infoJson(const AudioFile& file, const GenreList& genres, const CodePage& tagPage) {
    ULONG jointStereo = 0;
    int channelMode = file.channelMode(&jointStereo);
    std::string version = file.hasId3v2 ? id3v2VersionText(file) : "";
    const MpegStreamInfo& mpeg = file.mpeg;
    const Id3v1Tag& tag = file.tag;
    JsonObject json;
    json.decoded("path", file.path, *findCodePage(CodePageUtf8))
        .flag("fileMissing", file.fileMissing())
        .flag("readOnly", file.readOnly)
        .flag("headerFound", file.headerFound)
        .number("versionCode", file.versionCode())
        .number("layer", mpeg.layer)
        .number("bitRate", file.bitRate())
        .number("sampleRate", file.sampleRate())
        .number("channelMode", channelMode)
        .number("jointStereo", jointStereo)
        .number("emphasis", mpeg.emphasis)
        .flag("crcProtected", mpeg.crcProtected != 0)
        .flag("padding", mpeg.padding != 0)
        .flag("privateBit", mpeg.privateBit != 0)
        .flag("copyright", mpeg.copyright != 0)
        .flag("original", mpeg.original != 0)
        .number("modeExtension", mpeg.modeExtension)
        .number("playingTime", file.playingTime)
        .flag("hasTag", file.hasTag)
        .flag("hasId3v2", file.hasId3v2)
        .textOrNull("id3v2Version", file.hasId3v2 ? version.c_str() : nullptr)
        .decoded("title", fieldText(tag.title, TagTextSize), tagPage)
        .decoded("artist", fieldText(tag.artist, TagTextSize), tagPage)
        .decoded("album", fieldText(tag.album, TagTextSize), tagPage)
        .decoded("year", fieldText(tag.year, TagYearSize), tagPage)
        .decoded("comment", fieldText(tag.comment, TagTextSize), tagPage)
        .number("track", tag.track)
        .number("genre", tag.genre)
        .textOrNull("genreName", genres.nameOf(tag.genre));
    return json.close();
}

namespace {

// A tag text decoded from page for a terminal.
// One line of the human form: the label in a column of 13, then the value.
void addLine(std::string& out, std::string_view label, std::string_view value) {
    constexpr std::size_t LabelWidth = 13;
    out += "  ";
    out += label;
    out.append(label.size() < LabelWidth ? LabelWidth - label.size() : 0, ' ');
    out += ' ';
    appendTerminalTextInLocale(out, value);
    out += '\n';
}

// The line of a tag text, decoded from page.
void addTagLine(std::string& out, std::string_view label, std::string_view bytes,
                const CodePage& page) {
    addLine(out, label, decodeText(page, bytes).text);
}

// A number in decimal digits, then unit.
std::string withUnit(unsigned long number, std::string_view unit) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string text(digits, std::size_t(end - digits));
    text += unit;
    return text;
}

// Minutes and seconds, "m:ss".
std::string minutesAndSeconds(unsigned long seconds) {
    std::string text = withUnit(seconds / 60, ":");
    text += char('0' + seconds % 60 / 10);
    text += char('0' + seconds % 10);
    return text;
}

const char* yesNo(SHORT bit) {
    return bit != 0 ? "yes" : "no";
}

std::string channelModeText(const AudioFile& file) {
    ULONG jointStereo = 0;
    int code = file.channelMode(&jointStereo);
    std::string name = nameAt(ChannelModeNames, code);
    return code == 1 ? name + " [" + std::to_string(jointStereo) + "]" : name;
}

std::string tagStateText(const AudioFile& file) {
    if (file.hasId3v2)
        return "ID3v2 " + id3v2VersionText(file) + " in front (tag not editable)";
    if (!file.hasTag)
        return "none";
    return file.tag.track != 0 ? "ID3v1.1" : "ID3v1.0";
}

std::string genreText(USHORT genre, const GenreList& genres) {
    if (genre == NoGenre)
        return "none";
    const char* name = genres.nameOf(genre);
    return std::to_string(genre) + " " + (name != nullptr ? name : UnknownText);
}

std::string headerBitsText(const MpegStreamInfo& mpeg) {
    return std::string("private ") + yesNo(mpeg.privateBit) + ", CRC " + yesNo(mpeg.crcProtected) +
           ", copyright " + yesNo(mpeg.copyright) + ", padding " + yesNo(mpeg.padding) +
           ", original " + yesNo(mpeg.original);
}

} // namespace

std::string infoText(const AudioFile& file, const GenreList& genres, const CodePage& tagPage) {
    std::string out;
    out.reserve(768);
    appendShownPath(out, file.path);
    out += '\n';
    if (file.fileMissing()) {
        addLine(out, "File", "missing");
        return out;
    }
    const MpegStreamInfo& mpeg = file.mpeg;
    addLine(out, "Frame header", file.headerFound ? "found" : "not found");
    addLine(out, "Version", nameAt(VersionNames, file.versionCode()));
    addLine(out, "Layer", nameAt(LayerNames, mpeg.layer));
    addLine(out, "Sample rate", withUnit(file.sampleRate(), " Hz"));
    addLine(out, "Bit rate", withUnit(file.bitRate(), " kbits/s"));
    addLine(out, "Channel mode", channelModeText(file));
    addLine(out, "Emphasis", nameAt(EmphasisNames, mpeg.emphasis));
    addLine(out, "Playing time", minutesAndSeconds(file.playingTime));
    addLine(out, "Header bits", headerBitsText(mpeg));
    addLine(out, "Read-only", file.readOnly ? "yes" : "no");
    addLine(out, "Tag", tagStateText(file));
    const Id3v1Tag& tag = file.tag;
    addTagLine(out, "Title", fieldText(tag.title, TagTextSize), tagPage);
    addTagLine(out, "Artist", fieldText(tag.artist, TagTextSize), tagPage);
    addTagLine(out, "Album", fieldText(tag.album, TagTextSize), tagPage);
    addTagLine(out, "Year", fieldText(tag.year, TagYearSize), tagPage);
    addTagLine(out, "Comment", fieldText(tag.comment, TagTextSize), tagPage);
    addLine(out, "Genre", genreText(tag.genre, genres));
    addLine(out, "Track", tag.track != 0 ? std::to_string(tag.track) : "none");
    return out;
}

int runInfoCommand(const std::vector<std::string>& words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(words, {"--json"}, {CodePageOption}, command, message))
        return usageError(message);
    const CodePage* tagPage = commandCodePage(command, nullptr, message);
    if (tagPage == nullptr)
        return usageError(message);
    bool json = command.flags.count("--json") != 0;
    // Output for another program (a pipe, a file) goes out in large pieces, not a write per
    // few files; a terminal keeps its line buffering.
    static char outputBuffer[64 * 1024];
    if (isatty(STDOUT_FILENO) == 0)
        std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    auto printFile = [&](const NamedPath& named) {
        PathLook look = named.seenRegular ? PathLook::seenRegular : PathLook::lookFirst;
        return printInfo(named.path, look, json, genres, *tagPage);
    };
    auto printMissing = [&](const std::string& path) {
        return printInfo(path, PathLook::lookFirst, json, genres, *tagPage);
    };
    return forEachNamedPath(command.paths, printFile, printMissing);
}
