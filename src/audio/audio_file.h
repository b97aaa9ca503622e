// One MPEG audio file on disk: its first frame header, its ID3 version 1 tag, the estimated
// playing time and an open file descriptor through which the tag is written.
#pragma once

#include "platform/os2types.h"

#include <string>

// Properties of the first MPEG audio frame header; all 0 when no header was found.
struct MpegStreamInfo {
    SHORT versionIndex = 0;    // 0 = MPEG 1, 1 = MPEG 2 (also for MPEG 2.5, see isMpeg25)
    SHORT layer = 0;           // 1, 2 or 3; 0 when no header was found
    SHORT crcProtected = 0;    // 1 when a CRC follows the header (protection bit 0)
    SHORT sampleRateIndex = 0; // 0..8, index into the sample-rate table
    SHORT padding = 0;         // padding bit
    SHORT privateBit = 0;      // private bit
    SHORT bitRateIndex = 0;    // 0..15, index into the bit-rate table
    SHORT emphasis = 0;        // 0..3, index into EmphasisNames
    SHORT original = 0;        // original bit
    SHORT copyright = 0;       // copyright bit
    SHORT modeExtension = 0;   // 0..3
    SHORT channelMode = 0;     // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
};

// Sizes of the tag text fields inside AudioFile (text plus its NUL).
constexpr int TagTextSize = 31;
constexpr int TagYearSize = 5;
// Genre value meaning "no genre".
constexpr USHORT NoGenre = 256;
// fileMissing value of a path where no file existed at the last load.
constexpr ULONG FileMissingValue = 2;

class AudioFile {
public:
    // Stores path and loads the file at once (see load). Always yields an object; inspect
    // fileMissing and the flags. The path is kept exactly as given.
    explicit AudioFile(const char* path);
    // Closes the stream.
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // Re-reads everything: closes any stream, resets every field, then (unless the file is
    // missing: fileMissing 2) opens the file read-write, else read-only (readOnly 1), finds
    // and decodes the first frame header, reads the ID3v1 tag unless an ID3v2 header is in
    // front, and computes playingTime. Costs a few small reads and one fstat whatever the
    // file size. Errors are shown with showError; the stream stays open afterwards.
    void load();

    // Writes the tag fields as an ID3v1 tag (replacing the old one, or appended). Refused
    // (false, nothing written) when readOnly, hasId3v2 or without a stream. The comment is
    // first expanded as a name template (expandComment). A failed write, or an old tag that
    // is no longer there (the file changed since the load), is reported with showError
    // (string 35, and string 122 formatted with the path and the reason) and returns false;
    // an appended tag that failed is cut off again. Callers reload to show what is on disk.
    bool writeTag();
    // Cuts the last 128 bytes when the file has a tag and they still begin with "TAG".
    // True when the file has no tag afterwards (also: nothing to remove). False with an ID3v2
    // header in front, when readOnly, when the trailer is no longer a tag (nothing cut), or on
    // an error (shown with showError).
    bool removeTag();
    // Renames the file to newPath without ever replacing an existing file, records the name
    // without extension in the .LONGNAME extended attribute, sets path and reloads. On a
    // failed rename the object is reloaded under its old path and false is returned (no
    // message), with errno still the error of the rename. An attribute that cannot be written is
    // shown with the fixed "ERROR" box unless quietLongName; the rename stands. The caller closes
    // the stream first.
    bool renameTo(const char* newPath);
    // Closes and releases the stream, if any; the fields stay readable.
    void closeStream();
    // True while the object holds an open stream.
    bool hasStream() const { return fd >= 0; }

    // 1 = MPEG 1, 2 = MPEG 2, 3 = MPEG 2.5.
    int versionCode() const;
    // Bit rate in kbit/s: the stream's average where a Xing or VBRI frame opens it, else that
    // of the first header; 0 when unknown (free format, no header).
    ULONG bitRate() const;
    // Sample rate in Hz; 0 for an index outside the table.
    ULONG sampleRate() const;
    // Channel-mode code 0..3. jointStereoValue (optional) is set to 0, and for joint stereo
    // to the value of the joint-stereo table for layer and mode extension.
    int channelMode(ULONG* jointStereoValue = nullptr) const;
    // Expands the comment as a name template (buffer of 290 bytes) and keeps the first 30
    // bytes of the result as the comment, NUL bytes after its text.
    void expandComment();
    // The tag version the displays show: "2.major.revision" when hasId3v2, else "1.1" when
    // track is not 0, else "1.0". Writes into out (size bytes, NUL-terminated).
    void tagVersionText(char* out, ULONG size) const;

    MpegStreamInfo mpeg;        // the first frame header (fields named as in the header)
    std::string path;           // full path as given at creation or by the last renameTo
    char title[TagTextSize];    // tag texts, NUL-terminated, at most 30 bytes
    char artist[TagTextSize];   //
    char album[TagTextSize];    //
    char comment[TagTextSize];  // after reading, bytes 28 and 29 hold the file's bytes
    char year[TagYearSize];     // at most 4 bytes
    USHORT genre = NoGenre;     // 0..255, NoGenre (256) = none
    USHORT track = 0;           // 0 = none, else 1..255
    ULONG playingTime = 0;      // seconds, 0 when unknown
    ULONG averageBitRate = 0;   // kbit/s of a stream opened by a Xing or VBRI frame, else 0
    BOOL readOnly = 0;          // the file could only be opened for reading
    BOOL hasTag = 0;            // an ID3v1 tag is at the end of the file
    BOOL isMpeg25 = 0;          // the header is MPEG 2.5
    BOOL headerFound = 0;       // a valid frame header was found
    ULONG fileMissing = 0;      // FileMissingValue (2) when no file existed at the last load
    BOOL hasId3v2 = 0;          // the file begins with an ID3v2 header
    SHORT id3v2Version[3] = {}; // 2, major, revision; -1 for a byte that could not be read

private:
    void resetFields();
    bool openStream();
    int fd = -1; // the stream: a file descriptor, -1 when there is none
};
