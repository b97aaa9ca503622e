#include "cli/info_command.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio/status_write_check.h"
#include "audio/stream_names.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/codepage_option.h"
#include "cli/command_line.h"
#include "cli/id3v2_option.h"
#include "cli/info_id3v2_lines.h"
#include "cli/jobs_option.h"
#include "cli/json_text.h"
#include "cli/loaded_paths.h"
#include "cli/locale_text.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "cli/text_chunk.h"
#include "id3v2/id3v2_texts.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"
#include "platform/work/work_pool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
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

void appendNumber(std::string& out, long number) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, std::size_t(end - digits));
}

// "2.major.revision" of the ID3v2 header in front, NUL-terminated in text.
void id3v2VersionText(const AudioFile& file, char (&text)[32]) {
    std::snprintf(text, sizeof text, "%d.%d.%d", file.id3v2Version[0], file.id3v2Version[1],
                  file.id3v2Version[2]);
}

// The tests below look at every byte without stopping at the first that fails (nearly every
// text passes), which lets the compiler test many bytes at once.

// 1 for a byte outside printable ASCII, else 0 (no branch).
unsigned char outsidePrintableAscii(unsigned char byte) {
    return (byte < 0x20) | (byte >= 0x7F);
}

// True when every byte of text is printable ASCII: it stands for itself on a terminal.
bool isPrintableAscii(std::string_view text) {
    unsigned char outside = 0;
    for (char c : text)
        outside |= outsidePrintableAscii(static_cast<unsigned char>(c));
    return outside == 0;
}

// True when every byte of text stands for itself in a JSON string: printable ASCII, no quote,
// no backslash.
bool isPlainJsonText(std::string_view text) {
    unsigned char escaped = 0;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        escaped |= outsidePrintableAscii(byte) | (byte == '"') | (byte == '\\');
    }
    return escaped == 0;
}

// True when page decodes every printable ASCII byte as that same character.
bool keepsAscii(const CodePage& page) {
    char ascii[0x7F - 0x20];
    for (std::size_t i = 0; i < sizeof ascii; ++i)
        ascii[i] = char(0x20 + i);
    std::string decoded;
    std::string_view bytes(ascii, sizeof ascii);
    return appendDecodedText(decoded, page, bytes) && decoded == bytes;
}

// The texts a JSON key is written with, made at compile time from its name: ,"name": alone,
// with true, false or the quote that opens a string after it, and, for a text whose bytes may
// not all decode, ,"nameBytes": (each piece of the line is then one copy).
template <std::size_t N> struct JsonKey {
    static constexpr std::string_view Suffix = "Bytes";
    static constexpr std::size_t Size = N + 3; // comma, two quotes, colon and the name
    constexpr JsonKey(const char (&name)[N]) {
        std::string_view key(name, N - 1);
        join(plain, {",\"", key, "\":"});
        join(withTrue, {",\"", key, "\":true"});
        join(withFalse, {",\"", key, "\":false"});
        join(withQuote, {",\"", key, "\":\""});
        join(bytes, {",\"", key, Suffix, "\":"});
    }
    constexpr std::string_view text() const { return {plain, Size}; }
    constexpr std::string_view trueText() const { return {withTrue, Size + 4}; }
    constexpr std::string_view falseText() const { return {withFalse, Size + 5}; }
    constexpr std::string_view quotedText() const { return {withQuote, Size + 1}; }
    constexpr std::string_view bytesText() const { return {bytes, Size + Suffix.size()}; }

    template <std::size_t M>
    static constexpr void join(char (&to)[M], std::initializer_list<std::string_view> parts) {
        std::size_t at = 0;
        for (std::string_view part : parts)
            for (char c : part)
                to[at++] = c;
    }
    char plain[Size] = {};
    char withTrue[Size + 4] = {};
    char withFalse[Size + 5] = {};
    char withQuote[Size + 1] = {};
    char bytes[Size + Suffix.size()] = {};
};

// One JSON object appended to out key by key, in the order they are added; the keys and
// literals are known at compile time, so each goes into the line by a few moves.
class JsonLine {
public:
    JsonLine(std::string& out, std::string& scratch) : line(out), scratch(scratch) {
        line.put('{');
    }
    // Goes on with the keys of a line whose start out holds already.
    struct GoOn {};
    JsonLine(std::string& out, std::string& scratch, GoOn)
        : line(out), scratch(scratch), first(false) {}
    template <JsonKey Key> JsonLine& number(long value) {
        addKey(Key.text());
        line.putNumber(value);
        return *this;
    }
    template <JsonKey Key> JsonLine& flag(bool value) {
        if (value)
            addKey(Key.trueText());
        else
            addKey(Key.falseText());
        return *this;
    }
    // The texts of genre names and versions: null where there is none.
    template <JsonKey Key> JsonLine& textOrNull(const char* value) {
        if (value == nullptr) {
            addKey(Key.text());
            line.put("null");
        } else if (std::string_view text(value); isPlainJsonText(text)) {
            addKey(Key.quotedText());
            line.put(text);
            line.put('"');
        } else {
            addKey(Key.text());
            appendJsonString(line.flushed(), text);
        }
        return *this;
    }
    // bytes decoded from page; where some cannot be decoded, "<key>Bytes" follows with every
    // byte in hexadecimal.
    template <JsonKey Key>
    JsonLine& decoded(std::string_view bytes, const CodePage& page, bool asciiKept) {
        if (asciiKept && isPlainJsonText(bytes)) {
            addKey(Key.quotedText());
            line.put(bytes);
            line.put('"');
            return *this;
        }
        scratch.clear();
        bool allDecoded = appendDecodedText(scratch, page, bytes);
        addKey(Key.text());
        appendJsonString(line.flushed(), scratch);
        if (!allDecoded) {
            line.put(Key.bytesText());
            line.put('"');
            line.put(hexBytes(bytes));
            line.put('"');
        }
        return *this;
    }
    // A UTF-8 text as it is.
    template <JsonKey Key> JsonLine& text(std::string_view utf8) {
        addKey(Key.text());
        appendJsonString(line.flushed(), utf8);
        return *this;
    }
    template <JsonKey Key> JsonLine& null() {
        addKey(Key.text());
        line.put("null");
        return *this;
    }
    // An object as the value of Key: the members added until endObject are its own.
    template <JsonKey Key> JsonLine& beginObject() {
        addKey(Key.text());
        line.put('{');
        first = true;
        return *this;
    }
    JsonLine& endObject() {
        line.put('}');
        return *this;
    }
    void close() { line.put('}'); }

private:
    // The first key goes in without its comma. Inlined, so that the key's size is known.
    [[gnu::always_inline]] void addKey(std::string_view key) {
        if (first)
            line.put(key.substr(1));
        else
            line.put(key);
        first = false;
    }
    TextChunk line;
    std::string& scratch;
    bool first = true;
};

// Prints what loaded files hold, one after another. The lines are gathered in out and written
// to a terminal file by file, to anything else in pieces of about BatchSize bytes (and
// whatever is left at the end). While files with an ID3v2 tag are tagged, their lines wait for
// the texts of that tag (withId3v2), a few lines behind the reading unless the output is a
// terminal.
class InfoPrinter {
public:
    InfoPrinter(InfoWriter& writer, bool json, bool toTerminal, Id3v2Files id3v2Files)
        : writer(writer), json(json), toTerminal(toTerminal) {
        out.reserve(BatchSize + 4096);
        if (id3v2Files == Id3v2Files::Tagged)
            withId3v2.emplace(writer, json, toTerminal ? 0 : LinesWaiting);
    }
    ~InfoPrinter() {
        if (withId3v2)
            withId3v2->finish(out);
        writeOut();
    }
    InfoPrinter(const InfoPrinter&) = delete;
    InfoPrinter& operator=(const InfoPrinter&) = delete;

    // Prints what the file loaded from path holds; false (reported on standard error, but for
    // a missing file with --json, whose line says so) when it could not be read.
    bool print(const std::string& path, AudioFile& file) {
        const LoadResult& result = file.loadResult;
        bool toldByLine = json && file.fileMissing();
        if (std::string failure = loadFailureText(result); !failure.empty() && !toldByLine)
            reportFileError(path, failure);
        if (file.fileMissing() && !json)
            return false;
        reportLoadWarning(file);
        if (withId3v2) {
            withId3v2->add(file, out);
        } else {
            if (json)
                writer.appendJson(out, file);
            else
                writer.appendText(out, file);
            out += '\n';
        }
        file.closeStream();
        if (toTerminal || out.size() >= BatchSize)
            writeOut();
        return result.state == LoadState::Loaded;
    }

private:
    static constexpr std::size_t BatchSize = 64 * 1024;
    // Lines that wait for their ID3v2 texts at most.
    static constexpr std::size_t LinesWaiting = 64;

    void writeOut() {
        writeToStandardOutput(out);
        out.clear();
    }

    InfoWriter& writer;
    bool json;
    bool toTerminal;
    std::string out;
    std::optional<InfoLinesWithId3v2> withId3v2;
};

} // namespace

InfoWriter::InfoWriter(const GenreList& genres, const CodePage& tagPage)
    : genres(genres), tagPage(tagPage), pathPage(*findCodePage(CodePageUtf8)),
      asciiKept(keepsAscii(tagPage)), utf8Locale(localeIsUtf8()) {
    value.reserve(256);
}

namespace {

// The texts of the ID3v2 tag as an object under "id3v2", or null without them.
void appendId3v2(JsonLine& json, const Id3v2Texts& texts) {
    if (!texts.found) {
        json.null<"id3v2">();
        return;
    }
    json.beginObject<"id3v2">()
        .text<"title">(texts.title)
        .text<"artist">(texts.artist)
        .text<"album">(texts.album)
        .text<"year">(texts.year)
        .text<"comment">(texts.comment)
        .number<"track">(long(texts.track))
        .text<"genre">(texts.genre)
        .endObject();
}

} // namespace

void InfoWriter::appendJson(std::string& out, const AudioFile& file, const Id3v2Texts* v2) {
    appendJsonBeforeId3v2(out, file);
    if (v2 != nullptr) {
        appendJsonId3v2(out, *v2);
    } else {
        out += '}';
    }
}

void InfoWriter::appendJsonId3v2(std::string& out, const Id3v2Texts& v2) {
    JsonLine json(out, value, JsonLine::GoOn());
    appendId3v2(json, v2);
    json.close();
}

void InfoWriter::appendJsonBeforeId3v2(std::string& out, const AudioFile& file) {
    ULONG jointStereo = 0;
    int channelMode = file.channelMode(&jointStereo);
    char version[32] = {};
    if (file.hasId3v2)
        id3v2VersionText(file, version);
    const MpegStreamInfo& mpeg = file.mpeg;
    const Id3v1Tag& tag = file.tag;
    JsonLine json(out, value);
    json.decoded<"path">(file.path, pathPage, true)
        .flag<"fileMissing">(file.fileMissing())
        .flag<"readOnly">(file.readOnly)
        .flag<"headerFound">(file.headerFound)
        .number<"versionCode">(file.versionCode())
        .number<"layer">(mpeg.layer)
        .number<"bitRate">(file.bitRate())
        .number<"sampleRate">(file.sampleRate())
        .number<"channelMode">(channelMode)
        .number<"jointStereo">(jointStereo)
        .number<"emphasis">(mpeg.emphasis)
        .flag<"crcProtected">(mpeg.crcProtected != 0)
        .flag<"padding">(mpeg.padding != 0)
        .flag<"privateBit">(mpeg.privateBit != 0)
        .flag<"copyright">(mpeg.copyright != 0)
        .flag<"original">(mpeg.original != 0)
        .number<"modeExtension">(mpeg.modeExtension)
        .number<"playingTime">(file.playingTime)
        .flag<"hasTag">(file.hasTag)
        .flag<"hasId3v2">(file.hasId3v2)
        .textOrNull<"id3v2Version">(file.hasId3v2 ? version : nullptr)
        .decoded<"title">(fieldText(tag.title, TagTextSize), tagPage, asciiKept)
        .decoded<"artist">(fieldText(tag.artist, TagTextSize), tagPage, asciiKept)
        .decoded<"album">(fieldText(tag.album, TagTextSize), tagPage, asciiKept)
        .decoded<"year">(fieldText(tag.year, TagYearSize), tagPage, asciiKept)
        .decoded<"comment">(fieldText(tag.comment, TagTextSize), tagPage, asciiKept)
        .number<"track">(tag.track)
        .number<"genre">(tag.genre)
        .textOrNull<"genreName">(genres.nameOf(tag.genre));
}

namespace {

// The start of a line of the human form, made at compile time from its label: two spaces,
// the label in a column of 13, a space.
template <std::size_t N> struct LineLabel {
    static constexpr std::size_t Width = 13;
    static constexpr std::size_t Size = 2 + (N - 1 > Width ? N - 1 : Width) + 1;
    constexpr LineLabel(const char (&name)[N]) {
        for (char& c : text)
            c = ' ';
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[2 + i] = name[i];
    }
    constexpr std::string_view view() const { return {text, Size}; }
    char text[Size] = {};
};

// The lines of the human form appended to out, each value with its control characters shown
// as "?", in the locale's character set.
class TextLines {
public:
    TextLines(std::string& out, bool utf8Locale) : out(out), utf8Locale(utf8Locale) {}
    template <LineLabel Label> void add(std::string_view value) {
        out += Label.view();
        if (utf8Locale)
            appendTerminalText(out, value);
        else
            appendTerminalTextInLocale(out, value);
        out += '\n';
    }

private:
    std::string& out;
    bool utf8Locale;
};

// The values of the human form that are made, each in value (what it held before is gone).

// A tag text decoded from page (where page keeps ASCII, a text of printable ASCII as it is).
std::string_view decodedText(std::string& value, std::string_view bytes, const CodePage& page,
                             bool asciiKept) {
    if (asciiKept && isPrintableAscii(bytes))
        return bytes;
    value.clear();
    appendDecodedText(value, page, bytes);
    return value;
}

// A number in decimal digits, then unit.
std::string_view withUnit(std::string& value, unsigned long number, std::string_view unit) {
    value.clear();
    appendNumber(value, long(number));
    value += unit;
    return value;
}

// Minutes and seconds, "m:ss".
std::string_view minutesAndSeconds(std::string& value, unsigned long seconds) {
    withUnit(value, seconds / 60, ":");
    value += char('0' + seconds % 60 / 10);
    value += char('0' + seconds % 10);
    return value;
}

const char* yesNo(SHORT bit) {
    return bit != 0 ? "yes" : "no";
}

std::string_view channelModeText(std::string& value, const AudioFile& file) {
    ULONG jointStereo = 0;
    int code = file.channelMode(&jointStereo);
    value = nameAt(ChannelModeNames, code);
    if (code == 1) {
        value += " [";
        appendNumber(value, long(jointStereo));
        value += ']';
    }
    return value;
}

std::string_view tagStateText(std::string& value, const AudioFile& file) {
    const char* v1 = !file.hasTag ? "none" : file.tag.track != 0 ? "ID3v1.1" : "ID3v1.0";
    if (!file.hasId3v2)
        return v1;
    char version[32];
    id3v2VersionText(file, version);
    value = file.hasTag ? std::string(v1) + " and ID3v2 " : "ID3v2 ";
    value += version;
    if (file.lockedById3v2())
        value += " in front (tag not editable)";
    else if (!file.hasTag)
        value += ", no ID3v1";
    return value;
}

std::string_view genreText(std::string& value, USHORT genre, const GenreList& genres) {
    if (genre == NoGenre)
        return "none";
    const char* name = genres.nameOf(genre);
    value.clear();
    appendNumber(value, genre);
    value += ' ';
    value += name != nullptr ? name : UnknownText;
    return value;
}

std::string_view trackText(std::string& value, USHORT track) {
    if (track == 0)
        return "none";
    value.clear();
    appendNumber(value, track);
    return value;
}

std::string_view headerBitsText(std::string& value, const MpegStreamInfo& mpeg) {
    value = "private ";
    value += yesNo(mpeg.privateBit);
    value += ", CRC ";
    value += yesNo(mpeg.crcProtected);
    value += ", copyright ";
    value += yesNo(mpeg.copyright);
    value += ", padding ";
    value += yesNo(mpeg.padding);
    value += ", original ";
    value += yesNo(mpeg.original);
    return value;
}

} // namespace

void InfoWriter::appendText(std::string& out, const AudioFile& file, const Id3v2Texts* v2) {
    appendTextBeforeId3v2(out, file);
    if (v2 != nullptr)
        appendTextId3v2(out, *v2);
}

void InfoWriter::appendTextId3v2(std::string& out, const Id3v2Texts& v2) {
    if (!v2.found)
        return;
    TextLines lines(out, utf8Locale);
    lines.add<"ID3v2 title">(v2.title);
    lines.add<"ID3v2 artist">(v2.artist);
    lines.add<"ID3v2 album">(v2.album);
    lines.add<"ID3v2 year">(v2.year);
    lines.add<"ID3v2 comment">(v2.comment);
    lines.add<"ID3v2 genre">(v2.genre);
    lines.add<"ID3v2 track">(trackText(value, USHORT(std::min(v2.track, 65535ul))));
}

void InfoWriter::appendTextBeforeId3v2(std::string& out, const AudioFile& file) {
    if (utf8Locale && isPrintableAscii(file.path))
        out += file.path;
    else
        appendShownPath(out, file.path);
    out += '\n';
    TextLines lines(out, utf8Locale);
    if (file.fileMissing()) {
        lines.add<"File">("missing");
        return;
    }
    const MpegStreamInfo& mpeg = file.mpeg;
    lines.add<"Frame header">(file.headerFound ? "found" : "not found");
    lines.add<"Version">(nameAt(VersionNames, file.versionCode()));
    lines.add<"Layer">(nameAt(LayerNames, mpeg.layer));
    lines.add<"Sample rate">(withUnit(value, file.sampleRate(), " Hz"));
    lines.add<"Bit rate">(withUnit(value, file.bitRate(), " kbits/s"));
    lines.add<"Channel mode">(channelModeText(value, file));
    lines.add<"Emphasis">(nameAt(EmphasisNames, mpeg.emphasis));
    lines.add<"Playing time">(minutesAndSeconds(value, file.playingTime));
    lines.add<"Header bits">(headerBitsText(value, mpeg));
    lines.add<"Read-only">(file.readOnly ? "yes" : "no");
    lines.add<"Tag">(tagStateText(value, file));
    const Id3v1Tag& tag = file.tag;
    auto text = [&](const char* field, std::size_t size) {
        return decodedText(value, fieldText(field, size), tagPage, asciiKept);
    };
    lines.add<"Title">(text(tag.title, TagTextSize));
    lines.add<"Artist">(text(tag.artist, TagTextSize));
    lines.add<"Album">(text(tag.album, TagTextSize));
    lines.add<"Year">(text(tag.year, TagYearSize));
    lines.add<"Comment">(text(tag.comment, TagTextSize));
    lines.add<"Genre">(genreText(value, tag.genre, genres));
    lines.add<"Track">(trackText(value, tag.track));
}

int runInfoCommand(std::vector<std::string> words, const GenreList& genres) {
    CommandLine command;
    std::string message;
    if (!splitCommandLine(std::move(words), {"--json", Id3v2FilesOption},
                          {CodePageOption, JobsOption}, command, message))
        return usageError(message);
    const CodePage* tagPage = commandCodePage(command, nullptr, message);
    if (tagPage == nullptr)
        return usageError(message);
    unsigned jobs = commandJobs(command, message);
    if (jobs == 0)
        return usageError(message);
    bool json = command.flags.count("--json") != 0;
    // Output for another program (a pipe, a file) goes out in the printer's large pieces,
    // which stdio then passes on without copying them into a buffer of its own; a terminal
    // keeps its line buffering.
    bool toTerminal = isatty(STDOUT_FILENO) != 0;
    if (!toTerminal)
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    InfoWriter writer(genres, *tagPage);
    Id3v2Files id3v2Files = commandId3v2Files(command, nullptr);
    InfoPrinter printer(writer, json, toTerminal, id3v2Files);
    // Files are only read: whether each may be written is what its status says, without the
    // two questions to the file system that cost round trips on a network share. The texts
    // of an ID3v2 tag are read through the file's stream, which then stays open until printed.
    StatusWriteCheck byStatus;
    std::unique_ptr<WorkPool> pool = commandPool(command, jobs);
    LoadedPathsWay way{pool.get(), itemsAheadForJobs(jobs),
                       true,       id3v2Files != Id3v2Files::Tagged,
                       &byStatus,  id3v2Files};
    return forEachLoadedPath(command.paths, way, [&](const NamedPath& named, AudioFile& file) {
        return printer.print(named.path, file);
    });
}
