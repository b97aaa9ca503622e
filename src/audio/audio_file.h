// One MPEG audio file on disk: its first frame header, its ID3 version 1 tag, the estimated
// playing time and a file descriptor open for reading while the object stands for the file.
#pragma once

#include "audio/audio_results.h"
#include "audio/file_identity.h"
#include "audio/id3v1_tag.h"
#include "platform/os2types.h"

#include <cstdint>
#include <string>

class StatusWriteCheck;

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

// Whether a load looks at what its path names before opening it. seenRegular: the caller has
// seen a regular file there itself (its own status query, a directory entry), so the look
// would ask the same question again; the open then follows no link (a link found there is
// looked at first after all), and the opened descriptor's own check stays either way.
enum class PathLook { lookFirst, seenRegular };

// Where a load finds its file: name, looked up in the folder open as the descriptor folder
// (AT_FDCWD: the working directory), so that the kernel walks one name instead of the whole
// path. The path of the object stays the whole one, for messages and for every later call.
struct FileInFolder {
    int folder;
    const char* name;
};

// What becomes of the ID3v1 tag of a file that begins with an ID3v2 tag. Locked: it is neither
// read nor written nor removed, as if the file had none. Tagged: like that of any other file;
// the ID3v2 tag and everything before the last 128 bytes stay as they are.
enum class Id3v2Files { Locked, Tagged };

class AudioFile {
public:
    // Stores path and loads the file at once (see load); loadResult says how that went. Always
    // yields an object. The path is kept exactly as given; id3v2Files holds for every load.
    explicit AudioFile(const char* path, PathLook look = PathLook::lookFirst,
                       Id3v2Files id3v2Files = Id3v2Files::Locked);
    // The same, the load finding the file as at says (the name of path in a folder already
    // open); path is kept as given. Only this first load goes through the folder. With
    // byStatus, whether the file may be written is taken from its status (see loadAnother).
    AudioFile(const char* path, FileInFolder at, PathLook look,
              Id3v2Files id3v2Files = Id3v2Files::Locked, StatusWriteCheck* byStatus = nullptr);
    // Closes the stream.
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // Re-reads everything: closes any stream, resets every field, then (unless no file is at
    // the path: Missing; or something other than a regular file, which is never opened:
    // NotRegular) opens the file for reading only, asks the file system whether it may be
    // written (readOnly when not: permissions, a read-only mount, the immutable and append-only
    // flags, no write permission bit at all), finds and decodes the first frame header, reads
    // the ID3v1 tag (unless an ID3v2 tag is in front and such files are Locked), and computes
    // playingTime. Costs two small reads in nearly every file and a few queries whatever its
    // size, and never opens it for writing. Shows nothing: the result (also kept as loadResult)
    // says what went wrong. The stream stays open afterwards. With seenRegular the look at the path
    // before the open is left out (a device or FIFO put there since is still closed unread:
    // NotRegular; a link put there is looked at as without it).
    LoadResult load(PathLook look = PathLook::lookFirst);
    // Takes newPath as the object's path (into the memory of the one before) and loads it as
    // the constructor with at would: one object read file after file, without an allocation
    // for each. With byStatus (which outlives the call), readOnly is what the open file's
    // status says (StatusWriteCheck::allows) instead of what the file system answers when
    // asked: for reading many files, where each question costs a round trip on a network
    // share. A file that may be written next (shown for editing) is loaded without it.
    LoadResult loadAnother(const std::string& newPath, FileInFolder at, PathLook look,
                           StatusWriteCheck* byStatus = nullptr);

    // Writes tag as an ID3v1 tag (replacing the old one, or appended), its text fields padded
    // with pad (the object's own fields keep the padding until the next load), genre NoGenre
    // written and kept as NewTagGenre. Refused, nothing written, unless tagWritable. Opens the
    // file for writing only now, through a descriptor of its own, and only while the path
    // still names the file that was loaded (else TagVanished). Holds the
    // file's lock (FileLock) while it reads the end of the file again and writes: a tag that
    // another writer appended since the load is replaced, an old tag that is no longer there
    // is not overwritten (TagVanished), the same 128 bytes already there leave the file
    // untouched (unchanged), and a write that fails part way is undone (an appended tag cut
    // off, an overwritten one given its old bytes). The comment is written as it stands:
    // expanding its $-codes is the caller's. Callers reload to show the file.
    TagWriteResult writeTag(TagPadding pad);
    // Cuts the last 128 bytes when the file has a tag and they still begin with "TAG", through
    // a second descriptor under the file's lock (the object's own stream stays valid). NoTag
    // when there is none; Refused when lockedById3v2 or readOnly; NotRegular when the path no
    // longer names a regular file.
    TagRemoveResult removeTag();
    // Renames the file to newPath without ever replacing an existing file, records the name
    // without extension in the .LONGNAME extended attribute, sets path and reloads. On a
    // failed rename the object is reloaded under its old path; a path that names no regular
    // file is not renamed (NotRegular); a path that is a symbolic link is renamed itself, and
    // the attribute goes on the link, never on the file it names. An attribute that cannot be
    // written leaves the rename standing. The caller closes the stream first.
    FileRenameResult renameTo(const char* newPath);
    // Makes .LONGNAME record the file's present name (a link itself, as renameTo does), writing
    // it only when the attribute is missing or holds another name. Returns 0 when it records
    // the name afterwards, else the errno of the write that failed.
    int recordLongName();
    // True when .LONGNAME records the file's present name already (recordLongName would write
    // nothing).
    bool longNameRecorded() const;
    // Closes and releases the stream, if any; the fields stay readable.
    void closeStream();
    // True while the object holds an open stream.
    bool hasStream() const { return fd >= 0; }
    // True when writeTag would write: a stream of a file that may be written, and no ID3v2
    // header in front that locks the tag.
    bool tagWritable() const { return !readOnly && !lockedById3v2() && hasStream(); }
    // True when an ID3v2 tag in front keeps the ID3v1 tag from being read, written or removed.
    bool lockedById3v2() const { return hasId3v2 && id3v2Files == Id3v2Files::Locked; }
    // The first ID3v2 tag (header, body and footer; id3v2Size bytes), at most limit bytes of
    // it, read again through the object's stream; empty without such a tag, without a stream
    // or when nothing could be read. Never opens the file again.
    std::string readId3v2Tag(std::size_t limit) const;
    // True when no file existed at the path at the last load.
    bool fileMissing() const { return loadResult.state == LoadState::Missing; }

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
    // The tag version the displays show: "2.major.revision" when hasId3v2, else "1.1" when
    // track is not 0, else "1.0". Writes into out (size bytes, NUL-terminated).
    void tagVersionText(char* out, ULONG size) const;

    MpegStreamInfo mpeg;         // the header that speaks for the stream (streamHeaderWord)
    std::string path;            // full path as given at creation or by the last renameTo
    Id3v1Tag tag;                // the tag fields: empty texts, NoGenre and track 0 without one
    ULONG playingTime = 0;       // seconds, 0 when unknown
    ULONG averageBitRate = 0;    // kbit/s of a stream opened by a Xing or VBRI frame, else 0
    bool readOnly = false;       // the file may not be written (or could not be opened at all)
    bool hasTag = false;         // an ID3v1 tag is at the end of the file
    bool isMpeg25 = false;       // the header is MPEG 2.5
    bool headerFound = false;    // a valid frame header was found
    bool hasId3v2 = false;       // the file begins with an ID3v2 header
    SHORT id3v2Version[3] = {};  // 2, major, revision; -1 for a byte that could not be read
    std::uint64_t id3v2Size = 0; // bytes of the first ID3v2 tag with header and footer, or 0
    LoadResult loadResult;       // how the last load ended
    FileIdentity identity;       // the file as the last load found it (unknown when not opened)
    const Id3v2Files id3v2Files; // what becomes of the ID3v1 tag behind an ID3v2 tag

private:
    void resetFields();
    LoadResult loadAt(FileInFolder at, PathLook look, StatusWriteCheck* byStatus);
    LoadResult openStream(FileInFolder at, PathLook look, StatusWriteCheck* byStatus,
                          std::uint64_t& length);
    int fd = -1; // the stream: a file descriptor open for reading, -1 when there is none
};
