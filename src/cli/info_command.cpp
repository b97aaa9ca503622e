#include "cli/info_command.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio/stream_names.h"
#include "cli/cli_report.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/json_text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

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

const char* genreNameOf(const AudioFile& file) {
    const GenreList* genres = currentGenreList();
    return genres != nullptr ? genres->nameOf(file.genre) : nullptr;
}

// Builds one JSON object key by key, in the order they are added.
class JsonObject {
public:
    JsonObject& number(const char* key, long value) { return raw(key, std::to_string(value)); }
    JsonObject& flag(const char* key, bool value) { return raw(key, value ? "true" : "false"); }
    JsonObject& text(const char* key, std::string_view value) {
        return raw(key, jsonString(value));
    }
    JsonObject& textOrNull(const char* key, const char* value) {
        return value != nullptr ? text(key, value) : raw(key, "null");
    }
    std::string close() const { return body + "}"; }

private:
    JsonObject& raw(const char* key, const std::string& value) {
        body += body.size() > 1 ? ",\"" : "\"";
        body += key;
        body += "\":";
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

bool printInfo(const std::string& path, bool json) {
    AudioFile file(path.c_str());
    if (file.fileMissing != 0 && !json) {
        reportFileError(path, "no such file or directory");
        return false;
    }
    std::string out = json ? infoJson(file) : infoText(file);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
    if (file.fileMissing != 0)
        return false;
    if (!file.hasStream())
        return false; // it could not be opened; the model said why
    return true;
}

} // namespace

std::string infoJson(const AudioFile& file) {
    ULONG jointStereo = 0;
    int channelMode = file.channelMode(&jointStereo);
    std::string version = file.hasId3v2 ? id3v2VersionText(file) : "";
    const MpegStreamInfo& mpeg = file.mpeg;
    JsonObject json;
    json.text("path", file.path)
        .flag("fileMissing", file.fileMissing != 0)
        .flag("readOnly", file.readOnly != 0)
        .flag("headerFound", file.headerFound != 0)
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
        .flag("hasTag", file.hasTag != 0)
        .flag("hasId3v2", file.hasId3v2 != 0)
        .textOrNull("id3v2Version", file.hasId3v2 ? version.c_str() : nullptr)
        .text("title", fieldText(file.title, TagTextSize))
        .text("artist", fieldText(file.artist, TagTextSize))
        .text("album", fieldText(file.album, TagTextSize))
        .text("year", fieldText(file.year, TagYearSize))
        .text("comment", fieldText(file.comment, TagTextSize))
        .number("track", file.track)
        .number("genre", file.genre)
        .textOrNull("genreName", genreNameOf(file));
    return json.close();
}

namespace {

// value for a terminal: control characters (bytes below 32, and 127) become "?", so that
// bytes from a file cannot start an escape sequence; every other byte is kept.
std::string printable(std::string_view value) {
    std::string out(value);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

std::string line(const char* label, std::string_view value) {
    char head[32];
    std::snprintf(head, sizeof head, "  %-13s ", label);
    return std::string(head) + printable(value) + "\n";
}

std::string printed(const char* format, unsigned long a, unsigned long b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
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
    return file.track != 0 ? "ID3v1.1" : "ID3v1.0";
}

std::string genreText(const AudioFile& file) {
    if (file.genre == NoGenre)
        return "none";
    const char* name = genreNameOf(file);
    return std::to_string(file.genre) + " " + (name != nullptr ? name : UnknownText);
}

std::string headerBitsText(const MpegStreamInfo& mpeg) {
    return std::string("private ") + yesNo(mpeg.privateBit) + ", CRC " + yesNo(mpeg.crcProtected) +
           ", copyright " + yesNo(mpeg.copyright) + ", padding " + yesNo(mpeg.padding) +
           ", original " + yesNo(mpeg.original);
}

} // namespace

std::string infoText(const AudioFile& file) {
    std::string out = printable(file.path) + "\n";
    if (file.fileMissing != 0)
        return out + line("File", "missing");
    const MpegStreamInfo& mpeg = file.mpeg;
    out += line("Frame header", file.headerFound ? "found" : "not found");
    out += line("Version", nameAt(VersionNames, file.versionCode()));
    out += line("Layer", nameAt(LayerNames, mpeg.layer));
    out += line("Sample rate", printed("%lu Hz", file.sampleRate()));
    out += line("Bit rate", printed("%lu kbits/s", file.bitRate()));
    out += line("Channel mode", channelModeText(file));
    out += line("Emphasis", nameAt(EmphasisNames, mpeg.emphasis));
    out += line("Playing time", printed("%lu:%02lu", file.playingTime / 60, file.playingTime % 60));
    out += line("Header bits", headerBitsText(mpeg));
    out += line("Read-only", file.readOnly ? "yes" : "no");
    out += line("Tag", tagStateText(file));
    out += line("Title", fieldText(file.title, TagTextSize));
    out += line("Artist", fieldText(file.artist, TagTextSize));
    out += line("Album", fieldText(file.album, TagTextSize));
    out += line("Year", fieldText(file.year, TagYearSize));
    out += line("Comment", fieldText(file.comment, TagTextSize));
    out += line("Genre", genreText(file));
    out += line("Track", file.track != 0 ? std::to_string(file.track) : "none");
    return out;
}

int runInfoCommand(const std::vector<std::string>& words) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(words, {"--json"}, {}, command, message))
        return usageError(message);
    bool json = command.flags.count("--json") != 0;
    return forEachNamedFile(
        command.paths, [&](const std::string& path) { return printInfo(path, json); },
        [&](const std::string& path) { return printInfo(path, json); });
}
