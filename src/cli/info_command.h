// tarvo-cli info [--json] [--codepage NAME] PATH...: what the audio file model reads from each
// file, its tag texts decoded from the tag character set.
#pragma once

#include <string>
#include <vector>

class AudioFile;
class GenreList;
struct CodePage;
struct Id3v2Texts;

// Runs the command on the words after "info", naming genres from genres; returns the exit
// status.
int runInfoCommand(std::vector<std::string> words, const GenreList& genres);

// Writes what files hold in the two forms of the command, one file after another: each form
// is appended to the caller's buffer, and the texts on the way reuse the writer's own memory.
class InfoWriter {
public:
    // Names genres from genres, decodes tag texts from tagPage.
    InfoWriter(const GenreList& genres, const CodePage& tagPage);

    // One JSON object (one line, without its newline) with the keys path, fileMissing,
    // readOnly, headerFound, versionCode, layer, bitRate, sampleRate, channelMode, jointStereo,
    // emphasis, crcProtected, padding, privateBit, copyright, original, modeExtension,
    // playingTime, hasTag, hasId3v2, id3v2Version, title, artist, album, year, comment, track,
    // genre, genreName. The tag texts are UTF-8 decoded from tagPage; a text with bytes that
    // tagPage cannot decode shows each as U+FFFD and is followed by "<key>Bytes", its bytes in
    // hexadecimal ("titleBytes":"436166E9"); so is a path that is not valid UTF-8
    // ("pathBytes"). With v2, then "id3v2": an object of the ID3v2 tag's texts (title, artist,
    // album, year, comment, track, genre), or null when it has none.
    void appendJson(std::string& out, const AudioFile& file, const Id3v2Texts* v2 = nullptr);
    // The human form in the locale's character set: the path (each byte that is not UTF-8 as
    // "\xE9") and its newline, then one line per stream property and tag field (decoded from
    // tagPage); control characters of the texts are shown as "?". With v2, a line for each
    // text of the ID3v2 tag after them, where the file has one.
    void appendText(std::string& out, const AudioFile& file, const Id3v2Texts* v2 = nullptr);

    // Each form in two steps, for a file whose ID3v2 texts come later: everything before them,
    // then the texts (and the JSON object's closing brace).
    void appendJsonBeforeId3v2(std::string& out, const AudioFile& file);
    void appendJsonId3v2(std::string& out, const Id3v2Texts& v2);
    void appendTextBeforeId3v2(std::string& out, const AudioFile& file);
    void appendTextId3v2(std::string& out, const Id3v2Texts& v2);

private:
    const GenreList& genres;
    const CodePage& tagPage;
    const CodePage& pathPage; // UTF-8, which the JSON form decodes paths from
    bool asciiKept;           // tagPage decodes each printable ASCII byte as itself
    bool utf8Locale;          // the human form goes out unconverted (asked once, at construction)
    std::string value;        // a text on its way into the output
};
