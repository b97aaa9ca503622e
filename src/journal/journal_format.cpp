/*
 * Turns journal entries into records of bytes and reads them back. The record functions build a
 * body with Writer, and framed puts the type and entry, then the length and CRC-32, in front of
 * it. scanJournal walks the records, checks their frames and hands payloads to visit, in the form
 * that the parse functions take. Writing and reading go field by field in the same order, so a
 * change to one side needs the same change on the other, and in the least sizes that parseChanges
 * and parseResults test against.
 */
#include "journal/journal_format.h"

#include "journal/crc32.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Has no terminating zero: sizeof Magic is exactly the eight bytes written and compared.
constexpr char Magic[8] = {'T', 'A', 'R', 'V', 'O', 'J', 'N', 'L'};

// Change flags.
constexpr std::uint8_t IdentityKnown = 1;
constexpr std::uint8_t HasNewPath = 2;
constexpr std::uint8_t HasOldTag = 4;
constexpr std::uint8_t HasNewTag = 8;
// LongNameKept without LongNamePresent records that the file had no such value, which differs from
// an oldLongName that was not kept at all.
constexpr std::uint8_t LongNameKept = 16;
constexpr std::uint8_t LongNamePresent = 32;

// Little-endian numbers appended to a string.
class Writer {
public:
    void u8(std::uint8_t v) { out.push_back(char(v)); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    void i64(std::int64_t v) { put(std::uint64_t(v), 8); }
    void bytes(const void* data, std::size_t n) { out.append(static_cast<const char*>(data), n); }
    // The length field has two bytes, so a longer text is cut at 65535 bytes and the length still
    // matches what follows.
    void text16(const std::string& text) {
        std::size_t n = std::min<std::size_t>(text.size(), 0xFFFF);
        u16(std::uint16_t(n));
        bytes(text.data(), n);
    }
    void text32(const std::string& text) {
        u32(std::uint32_t(text.size()));
        bytes(text.data(), text.size());
    }
    std::string out;

private:
    // Lowest byte first, whatever the machine's own order: put(0x1234, 2) appends 0x34, then 0x12.
    void put(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    }
};

// Little-endian numbers read from a payload; once a read runs past the end, every later one
// fails too.
class Reader {
public:
    explicit Reader(std::string_view data) : data(data) {}
    bool ok() const { return good; }
    bool atEnd() const { return good && at == data.size(); }
    std::size_t left() const { return good ? data.size() - at : 0; }
    std::uint8_t u8() { return std::uint8_t(get(1)); }
    std::uint16_t u16() { return std::uint16_t(get(2)); }
    std::uint32_t u32() { return std::uint32_t(get(4)); }
    std::uint64_t u64() { return get(8); }
    std::int64_t i64() { return std::int64_t(get(8)); }
    bool bytes(void* out, std::size_t n) {
        if (!take(n))
            return false;
        // take has already moved at past the n bytes, so they begin at at - n.
        std::memcpy(out, data.data() + at - n, n);
        return true;
    }
    std::string text(std::size_t n) {
        if (!take(n))
            return {};
        return std::string(data.substr(at - n, n));
    }

private:
    // at never passes the size, so the subtraction cannot wrap, while at + n could with a huge n
    // from a damaged length. A failed take leaves at where it was.
    bool take(std::size_t n) {
        if (!good || data.size() - at < n) {
            good = false;
            return false;
        }
        at += n;
        return true;
    }
    std::uint64_t get(int n) {
        if (!take(std::size_t(n)))
            return 0;
        std::uint64_t v = 0;
        // From the highest byte down: the bytes 0x34 0x12 give 0x12 first, then 0x1234.
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | std::uint8_t(data[at - std::size_t(n) + std::size_t(i)]);
        return v;
    }
    std::string_view data;
    std::size_t at = 0;
    bool good = true;
};

// A record of payload (prefix and body) with its frame.
std::string framed(RecordType type, std::uint64_t entry, const std::string& body) {
    // The prefix is 12 bytes: the type, three zeros and the entry number. Length and CRC cover
    // prefix and body but not themselves: an end record has a body of 8 bytes, so a payload of 20
    // and 28 bytes in all.
    Writer payload;
    payload.u8(std::uint8_t(type));
    payload.u8(0);
    payload.u16(0);
    payload.u64(entry);
    payload.bytes(body.data(), body.size());
    Writer record;
    record.u32(std::uint32_t(payload.out.size()));
    record.u32(crc32Of(payload.out.data(), payload.out.size()));
    record.bytes(payload.out.data(), payload.out.size());
    // Returning a member of a local copies it unless it is moved explicitly.
    return std::move(record.out);
}

void writeIdentity(Writer& w, const FileIdentity& identity) {
    // 36 bytes in all. known is not among them: the callers store it in a flag or byte of their
    // own, and readIdentity is given it.
    w.u64(identity.device);
    w.u64(identity.inode);
    w.u64(identity.size);
    w.i64(identity.modifiedSeconds);
    w.u32(identity.modifiedNanoseconds);
}

FileIdentity readIdentity(Reader& r, bool known) {
    FileIdentity identity;
    identity.device = r.u64();
    identity.inode = r.u64();
    identity.size = r.u64();
    identity.modifiedSeconds = r.i64();
    identity.modifiedNanoseconds = r.u32();
    identity.known = known;
    return identity;
}

std::uint8_t flagsOf(const JournalChange& change) {
    std::uint8_t flags = 0;
    if (change.before.known)
        flags |= IdentityKnown;
    // A path that stays the same is stored once; readChange then fills newPath from path.
    if (change.newPath != change.path)
        flags |= HasNewPath;
    if (change.oldTag)
        flags |= HasOldTag;
    if (change.newTag)
        flags |= HasNewTag;
    if (change.oldLongName)
        flags |= LongNameKept | (change.oldLongName->present ? LongNamePresent : 0);
    return flags;
}

void writeChange(Writer& w, const JournalChange& change) {
    const std::uint8_t flags = flagsOf(change);
    // The fixed part is 4 + 1 + 1 + 2 + 36 + 8 = 52 bytes, and the length of path makes it 56, the
    // least size parseChanges counts with. The optional parts after path carry no mark of their
    // own: only flags tells which are there, and their order is fixed.
    w.u32(change.index);
    w.u8(std::uint8_t(change.action));
    w.u8(flags);
    w.u16(0);
    writeIdentity(w, change.before);
    w.u64(change.sizeAfter);
    w.text32(change.path);
    if (flags & HasNewPath)
        w.text32(change.newPath);
    if (change.oldTag)
        w.bytes(change.oldTag->data(), change.oldTag->size());
    if (change.newTag)
        w.bytes(change.newTag->data(), change.newTag->size());
    if (change.oldLongName && change.oldLongName->present)
        w.text32(change.oldLongName->bytes);
}

bool knownAction(std::uint8_t action) {
    // A range test, which holds only while the numbers of JournalAction have no gaps.
    return action >= std::uint8_t(JournalAction::WriteTag) &&
           action <= std::uint8_t(JournalAction::RecordName);
}

bool readTagBlock(Reader& r, std::optional<TagBlock>& block) {
    // The block must exist before bytes can be read into it; after a failed read it stays set, and
    // the change is given up.
    block.emplace();
    return r.bytes(block->data(), block->size());
}

bool readChange(Reader& r, JournalChange& change) {
    // The reads are not tested one by one: after a failure the Reader gives zeros and empty texts,
    // and ok() at the end tells.
    change.index = r.u32();
    const std::uint8_t action = r.u8();
    const std::uint8_t flags = r.u8();
    r.u16();
    change.before = readIdentity(r, (flags & IdentityKnown) != 0);
    change.sizeAfter = r.u64();
    change.path = r.text(r.u32());
    change.newPath = (flags & HasNewPath) ? r.text(r.u32()) : change.path;
    if ((flags & HasOldTag) && !readTagBlock(r, change.oldTag))
        return false;
    if ((flags & HasNewTag) && !readTagBlock(r, change.newTag))
        return false;
    if (flags & LongNameKept) {
        change.oldLongName.emplace();
        change.oldLongName->present = (flags & LongNamePresent) != 0;
        if (change.oldLongName->present)
            change.oldLongName->bytes = r.text(r.u32());
    }
    // Tested before the conversion, so that no number outside JournalAction gets into a change.
    if (!knownAction(action))
        return false;
    change.action = JournalAction(action);
    return r.ok();
}

// The body of a payload: what follows its prefix.
Reader bodyOf(std::string_view payload) {
    // A payload shorter than the prefix, such as the empty one visit gets for an unwanted record,
    // gives an empty Reader, whose first read fails.
    return Reader(payload.size() >= RecordPrefixSize ? payload.substr(RecordPrefixSize)
                                                     : std::string_view());
}

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return v;
}

// The prefix of a payload: its type and entry.
void readPrefix(const std::string& bytes, std::size_t at, RecordFrame& frame) {
    frame.type = RecordType(std::uint8_t(bytes[at]));
    std::uint64_t entry = 0;
    // Bytes 1 to 3 are the zeros that framed writes; the entry number lies in bytes 4 to 11.
    for (int i = 11; i >= 4; --i)
        entry = entry << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    frame.entry = entry;
}

// The header at the start of bytes: Read when it is there and of this version.
ScanStatus readHeader(const JournalBytes& bytes, ScanResult& result) {
    const std::uint64_t size = bytes.size();
    std::string header;
    if (!bytes.read(0, std::size_t(std::min<std::uint64_t>(size, JournalHeaderSize)), header))
        return ScanStatus::CannotRead;
    // Only the bytes that are there are compared: a file of just "TAR" passes here and counts as
    // torn below, while three other bytes make it no journal.
    if (std::memcmp(header.data(), Magic, std::min(header.size(), sizeof Magic)) != 0)
        return ScanStatus::NotAJournal;
    if (header.size() < JournalHeaderSize) {
        // A header cut short by a crash as the journal was begun: an empty journal.
        result.torn = size != 0;
        // validEnd is not set on this path, and scanJournal goes no further when it is 0.
        return ScanStatus::Read;
    }
    // The version follows the eight bytes of Magic. Older versions pass.
    if (readU32(header, 8) > JournalVersion)
        return ScanStatus::NewerVersion;
    result.validEnd = JournalHeaderSize;
    return ScanStatus::Read;
}

} // namespace

std::string journalHeader() {
    Writer w;
    w.bytes(Magic, sizeof Magic);
    w.u32(JournalVersion);
    w.u32(0);
    return std::move(w.out);
}

std::string headRecord(const JournalHead& head) {
    Writer w;
    // The head's number is not in the body, as the prefix carries it as the entry.
    w.i64(head.seconds);
    w.u32(head.nanoseconds);
    w.u16(std::uint16_t(head.command));
    w.u16(0);
    w.u64(head.undoes);
    w.u32(head.planned);
    w.text16(head.name);
    return framed(RecordType::Head, head.number, w.out);
}

std::string changesRecord(std::uint64_t entry, const std::vector<JournalChange>& changes) {
    Writer w;
    w.u32(std::uint32_t(changes.size()));
    for (const JournalChange& change : changes)
        writeChange(w, change);
    return framed(RecordType::Changes, entry, w.out);
}

std::string resultsRecord(std::uint64_t entry, const std::vector<JournalResult>& results) {
    Writer w;
    w.u32(std::uint32_t(results.size()));
    for (const JournalResult& result : results) {
        // Every result takes 4 + 1 + 1 + 2 + 36 = 44 bytes, since the identity is written even for
        // a change that was not done.
        w.u32(result.index);
        w.u8(result.done ? 1 : 0);
        w.u8(result.after.known ? 1 : 0);
        w.u16(0);
        writeIdentity(w, result.after);
    }
    return framed(RecordType::Results, entry, w.out);
}

std::string endRecord(std::uint64_t entry, const JournalEnd& end) {
    Writer w;
    w.u32(end.done);
    w.u32(end.notDone);
    return framed(RecordType::End, entry, w.out);
}

bool MemoryJournalBytes::read(std::uint64_t offset, std::size_t n, std::string& out) const {
    // The offset is tested first, so that the subtraction cannot wrap.
    if (offset > bytes.size() || bytes.size() - offset < n)
        return false;
    out.assign(bytes.data() + offset, n);
    return true;
}

ScanResult scanJournal(const JournalBytes& bytes,
                       const std::function<bool(const RecordFrame&)>& wanted,
                       const std::function<void(const RecordFrame&, std::string_view)>& visit,
                       std::uint64_t from) {
    ScanResult result;
    const std::uint64_t size = bytes.size();
    if (size == 0)
        return result;
    if (from == 0) {
        result.status = readHeader(bytes, result);
        if (result.status != ScanStatus::Read || result.validEnd == 0)
            return result;
    } else {
        // from has to be the start of a record, such as the validEnd of an earlier scan; the
        // header is not looked at again.
        result.validEnd = from;
    }
    std::string head, payload;
    RecordFrame frame;
    for (std::uint64_t at = result.validEnd; at < size; at = frame.end()) {
        result.torn = true; // until this record is found whole
        // This return and the two further down for a bad length or CRC report a torn end, not a
        // failed read: torn stays true and validEnd stays at the end of the last record accepted.
        if (size - at < RecordFrameSize + RecordPrefixSize)
            return result;
        if (!bytes.read(at, RecordFrameSize + RecordPrefixSize, head)) {
            result.status = ScanStatus::CannotRead;
            return result;
        }
        frame.offset = at;
        frame.length = readU32(head, 0);
        // Tested before the payload is read, so that a damaged length cannot ask for a huge
        // buffer. The test above keeps the subtraction from wrapping.
        if (frame.length < RecordPrefixSize || frame.length > MaxRecordPayload ||
            size - at - RecordFrameSize < frame.length)
            return result;
        readPrefix(head, RecordFrameSize, frame);
        payload.clear();
        // A record that is not wanted is stepped over by its length alone: its CRC is not checked,
        // and visit gets an empty payload.
        if (wanted(frame)) {
            if (!bytes.read(at + RecordFrameSize, frame.length, payload)) {
                result.status = ScanStatus::CannotRead;
                return result;
            }
            if (crc32Of(payload.data(), payload.size()) != readU32(head, 4))
                return result;
        }
        result.torn = false;
        result.validEnd = frame.end();
        visit(frame, payload);
    }
    return result;
}

bool parseHead(std::string_view payload, JournalHead& head) {
    Reader r = bodyOf(payload);
    Reader prefix(payload);
    // Steps over the type and the three zeros to the entry number.
    prefix.u32();
    head.number = prefix.u64();
    head.seconds = r.i64();
    head.nanoseconds = r.u32();
    head.command = JournalCommand(r.u16());
    r.u16();
    head.undoes = r.u64();
    head.planned = r.u32();
    head.name = r.text(r.u16());
    // Bytes after the name are let pass here, while the other parse functions insist on the exact
    // end.
    return r.ok() && prefix.ok();
}

bool parseChanges(std::string_view payload, std::vector<JournalChange>& changes) {
    Reader r = bodyOf(payload);
    std::uint32_t count = r.u32();
    // Each change takes at least 56 bytes: a count beyond what is left is a damaged one.
    if (!r.ok() || count > r.left() / 56)
        return false;
    // Read into a vector of its own, so that changes stays as it was when a later one fails.
    std::vector<JournalChange> read(count);
    for (JournalChange& change : read)
        if (!readChange(r, change))
            return false;
    // Bytes left over mean that the count and the contents disagree.
    if (!r.atEnd())
        return false;
    changes.insert(changes.end(), std::make_move_iterator(read.begin()),
                   std::make_move_iterator(read.end()));
    return true;
}

bool parseResults(std::string_view payload, std::vector<JournalResult>& results) {
    Reader r = bodyOf(payload);
    std::uint32_t count = r.u32();
    // Dividing avoids an overflow of count * 44 and bounds the vector below: with 100 bytes left,
    // a count of 3 is refused.
    if (!r.ok() || count > r.left() / 44)
        return false;
    std::vector<JournalResult> read(count);
    for (JournalResult& result : read) {
        result.index = r.u32();
        result.done = r.u8() != 0;
        const bool known = r.u8() != 0;
        r.u16();
        result.after = readIdentity(r, known);
    }
    if (!r.atEnd())
        return false;
    results.insert(results.end(), read.begin(), read.end());
    return true;
}

bool parseEnd(std::string_view payload, JournalEnd& end) {
    Reader r = bodyOf(payload);
    // end is written to even when the parse fails, so its values count only after true.
    end.done = r.u32();
    end.notDone = r.u32();
    return r.atEnd();
}
