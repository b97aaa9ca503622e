// The journal file, byte for byte. It begins with a header of 16 bytes: "TARVOJNL", the format
// version (a 32-bit word, 1) and a 32-bit 0. Records follow, each
//   length   32 bits: the bytes of its payload
//   crc      32 bits: the CRC-32 of its payload
//   payload  type (8 bits), 0 (8 bits), 0 (16 bits), the entry's number (64 bits), the body
// with every number little-endian. Bodies by type:
//   Head     seconds (64), nanoseconds (32), command (16), 0 (16), undoes (64), planned (32),
//            the name (a text of 16-bit length)
//   Changes  a count (32), then that many changes: index (32), action (8), flags (8), 0 (16),
//            device, inode, size (64 each), seconds (64), nanoseconds (32), size after (64),
//            path (a text of 32-bit length), then as flags say the new path, the old tag and
//            the new tag (128 bytes each), the old .LONGNAME (a text of 32-bit length)
//   Results  a count (32), then that many: index (32), done (8), known (8), 0 (16), device,
//            inode, size (64 each), seconds (64), nanoseconds (32)
//   End      done (32), not done (32)
// A record that runs past the end of the file, or whose CRC does not match, ends the journal:
// a torn tail left by a crash; whatever follows it is not read. A record of a type this
// version does not know is passed over. Internal to the journal room.
#pragma once

#include "journal/journal_entry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t JournalHeaderSize = 16;
constexpr std::uint32_t JournalVersion = 1;
constexpr std::size_t RecordFrameSize = 8;   // length and CRC
constexpr std::size_t RecordPrefixSize = 12; // type, two zeros and the entry's number
// No record is longer: a length beyond it is a damaged one.
constexpr std::uint32_t MaxRecordPayload = 64u << 20;
// The end of the journal whose records are always read and checked, whatever a reader wants of
// them: every append is on the disk before the next one, so that a crash can have torn only
// the last appends, none longer than a batch of changes. Of the records before, a reader reads
// what it wants; the frames of the others are trusted.
constexpr std::uint64_t CheckedTail = std::uint64_t(8) << 20;

// Whether a scan of a journal of size bytes reads and checks frame's payload anyway.
inline bool inCheckedTail(std::uint64_t frameEnd, std::uint64_t size) {
    return frameEnd + CheckedTail > size;
}

enum class RecordType : std::uint8_t { Head = 1, Changes = 2, Results = 3, End = 4 };

// The header of a journal of this version.
std::string journalHeader();

// Each record whole: its frame and payload, ready to be appended.
std::string headRecord(const JournalHead& head);
std::string changesRecord(std::uint64_t entry, const std::vector<JournalChange>& changes);
std::string resultsRecord(std::uint64_t entry, const std::vector<JournalResult>& results);
std::string endRecord(std::uint64_t entry, const JournalEnd& end);

// The bytes of a journal, wherever they are.
class JournalBytes {
public:
    virtual ~JournalBytes() = default;
    virtual std::uint64_t size() const = 0;
    // Reads n bytes at offset into out; false when they cannot all be read.
    virtual bool read(std::uint64_t offset, std::size_t n, std::string& out) const = 0;
};

// Bytes in memory.
class MemoryJournalBytes : public JournalBytes {
public:
    explicit MemoryJournalBytes(std::string_view bytes) : bytes(bytes) {}
    std::uint64_t size() const override { return bytes.size(); }
    bool read(std::uint64_t offset, std::size_t n, std::string& out) const override;

private:
    std::string_view bytes;
};

// One record found by a scan.
struct RecordFrame {
    std::uint64_t offset = 0; // of its frame in the file
    std::uint32_t length = 0; // of its payload
    RecordType type = RecordType::Head;
    std::uint64_t entry = 0;
    std::uint64_t end() const { return offset + RecordFrameSize + length; }
};

enum class ScanStatus {
    Read,         // the journal was read to its end, or to a torn tail
    NotAJournal,  // the file does not begin with the header
    NewerVersion, // it was written by a newer format
    CannotRead,   // a read failed (errno)
};

struct ScanResult {
    ScanStatus status = ScanStatus::Read;
    std::uint64_t validEnd = 0; // the end of the last whole record (the header's without one)
    bool torn = false;          // bytes after validEnd were not read: a torn tail
};

// Walks the records of bytes in order, from the first (from 0, after the header is checked) or
// from the record that begins at from. For each, wanted(frame) says whether its payload is read
// and checked (a record whose payload is not read is not checked either); visit gets the frame
// with the payload (empty when not read). A file of no bytes is an empty journal.
ScanResult scanJournal(const JournalBytes& bytes,
                       const std::function<bool(const RecordFrame&)>& wanted,
                       const std::function<void(const RecordFrame&, std::string_view)>& visit,
                       std::uint64_t from = 0);

// The body of a payload read back; false when it is malformed (such a record is passed over).
bool parseHead(std::string_view payload, JournalHead& head);
bool parseChanges(std::string_view payload, std::vector<JournalChange>& changes);
bool parseResults(std::string_view payload, std::vector<JournalResult>& results);
bool parseEnd(std::string_view payload, JournalEnd& end);
