#include "journal/journal_writer.h"

#include "journal/journal_file_bytes.h"
#include "journal/journal_format.h"
#include "journal/journal_location.h"
#include "journal/journal_lock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// What an entry takes in the journal for each file, about, to see before it begins whether
// the journal would outgrow its limit.
constexpr std::uint64_t BytesPerFile = 400;

// What a scan of the journal finds, for the entry about to begin.
struct JournalShape {
    ScanResult scan;
    std::vector<std::uint64_t> numbers;                    // of the entries, in order
    std::vector<std::uint64_t> offsets;                    // of their heads
    std::unordered_map<std::uint64_t, std::uint64_t> size; // bytes of each entry's records
    std::uint64_t lastNumber = 0;
};

JournalShape shapeOf(const JournalBytes& bytes) {
    JournalShape shape;
    const std::uint64_t size = bytes.size();
    shape.scan = scanJournal(
        bytes,
        [&](const RecordFrame& frame) {
            return frame.type == RecordType::Head || inCheckedTail(frame.end(), size);
        },
        [&](const RecordFrame& frame, std::string_view payload) {
            std::uint64_t& bytesOfEntry = shape.size[frame.entry];
            const bool first = bytesOfEntry == 0;
            bytesOfEntry += frame.end() - frame.offset;
            JournalHead head;
            if (frame.type == RecordType::Head && first && parseHead(payload, head)) {
                shape.numbers.push_back(head.number);
                shape.offsets.push_back(frame.offset);
                shape.lastNumber = std::max(shape.lastNumber, head.number);
            }
        });
    return shape;
}

JournalProblem problemOf(ScanStatus status) {
    return status == ScanStatus::NotAJournal    ? JournalProblem::NotAJournal
           : status == ScanStatus::NewerVersion ? JournalProblem::NewerVersion
                                                : JournalProblem::CannotRead;
}

// Writes all of data at fd's file offset (its end, open with O_APPEND); false with errno set.
bool appendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

bool sameFile(int fd, const std::string& path) {
    struct stat open, named;
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Brings the folder's entry of a file made or renamed in it to the disk.
void syncFolderOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/'));
    int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The place (in shape's entries) of the first entry to keep when the journal of shape is to
// take one more of about adding bytes within limits: 0 when it has room for it as it is, the
// count of entries when none is kept.
std::size_t firstKept(const JournalShape& shape, const JournalLimits& limits,
                      std::uint64_t adding) {
    std::size_t count = shape.numbers.size();
    std::uint64_t bytes = shape.scan.validEnd;
    if (count == 0 || (count + 1 <= limits.entries && bytes + adding <= limits.bytes))
        return 0;
    // Down to three quarters, so that the journal is written anew once in a while, not for
    // every entry.
    const std::size_t keepEntries = limits.entries * 3 / 4;
    const std::uint64_t keepBytes = limits.bytes / 4 * 3;
    std::size_t first = 0;
    while (first < shape.numbers.size() &&
           (count + 1 > keepEntries || bytes + adding > keepBytes)) {
        auto size = shape.size.find(shape.numbers[first]);
        bytes -= size != shape.size.end() ? std::min(size->second, bytes) : 0;
        --count;
        ++first;
    }
    return first;
}

// Copies length bytes of from at offset to to at its file offset; false with errno set.
bool copyRange(int from, std::uint64_t offset, std::uint64_t length, int to) {
    loff_t at = loff_t(offset);
    while (length > 0) {
        ssize_t n = copy_file_range(from, &at, to, nullptr, std::size_t(length), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Where the kernel cannot copy between these files, they are read and written.
            if (n < 0 && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EINVAL)
                return false;
            std::string buffer(std::size_t(std::min<std::uint64_t>(length, 1u << 20)), '\0');
            ssize_t got = pread(from, buffer.data(), buffer.size(), at);
            if (got <= 0 || !appendAll(to, buffer.substr(0, std::size_t(got))))
                return false;
            n = got;
            at += got;
        }
        length -= std::uint64_t(n);
    }
    return true;
}

// Writes the journal open as fd from offset (the head of the first entry kept) to end into a
// new file beside path, after a header, then renames it over the journal. Records of older
// entries that ran on past that head go along: without their heads they stand for nothing.
// False (the journal stays as it was) when that fails.
bool rewriteFrom(int fd, std::uint64_t offset, std::uint64_t end, const std::string& path) {
    const std::string temporary = path + ".new";
    // Not O_APPEND: copy_file_range refuses such a file.
    int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0)
        return false;
    const bool ok = appendAll(out, journalHeader()) && copyRange(fd, offset, end - offset, out) &&
                    fsync(out) == 0;
    close(out);
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace

JournalWriter::JournalWriter(std::string path, JournalHead head, JournalLimits limits)
    : path(std::move(path)), head_(std::move(head)), limits(limits) {
    head_.number = 0;
}

JournalWriter::~JournalWriter() {
    if (fd >= 0)
        close(fd);
}

bool JournalWriter::fail(JournalProblem problem, int error) {
    failure_ = {problem, error, path};
    return false;
}

bool JournalWriter::openJournal() {
    if (path.empty())
        return fail(JournalProblem::NoLocation, 0);
    std::string folder;
    if (int error = makeJournalFolders(path, folder); error != 0) {
        failure_ = {JournalProblem::CannotCreateFolder, error, folder};
        return false;
    }
    const bool existed = access(path.c_str(), F_OK) == 0;
    fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0)
        return fail(JournalProblem::CannotOpen, errno);
    if (!existed)
        syncFolderOf(path);
    knownEnd = 0;
    return true;
}

bool JournalWriter::keep(const std::vector<JournalChange>& changes,
                         const std::vector<JournalResult>& results) {
    if (failure_.failed())
        return false;
    return append([&] {
        std::string records;
        if (!results.empty())
            records += resultsRecord(head_.number, results);
        if (!changes.empty())
            records += changesRecord(head_.number, changes);
        return records;
    });
}

bool JournalWriter::finish(const std::vector<JournalResult>& results, const JournalEnd& end) {
    if (!begun())
        return true;
    if (failure_.failed())
        return false;
    return append([&] {
        std::string records;
        if (!results.empty())
            records += resultsRecord(head_.number, results);
        return records + endRecord(head_.number, end);
    });
}

bool JournalWriter::reopen() {
    close(fd);
    fd = -1;
    return openJournal();
}

// The end of the journal for an entry about to begin: the whole journal read and checked, its
// torn tail cut off, the oldest entries dropped where it is full (false, with the journal
// written anew, when they were: the caller opens it again). Gives the entry its number.
bool JournalWriter::findEnd(const FileJournalBytes& bytes, std::uint64_t& end, bool& rewritten) {
    JournalShape shape = shapeOf(bytes);
    if (shape.scan.status != ScanStatus::Read)
        return fail(problemOf(shape.scan.status), bytes.error());
    const std::size_t first = firstKept(shape, limits, BytesPerFile * head_.planned);
    const std::uint64_t from =
        first < shape.offsets.size() ? shape.offsets[first] : shape.scan.validEnd;
    // A journal that cannot be written anew keeps its old entries: nothing is lost by that.
    rewritten = first != 0 && rewriteFrom(fd, from, shape.scan.validEnd, path);
    end = shape.scan.validEnd;
    head_.number = shape.lastNumber + 1;
    return true;
}

bool JournalWriter::append(const std::function<std::string()>& records) {
    if (fd < 0 && !openJournal())
        return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        JournalLock lock(fd, LockKind::Exclusive);
        if (lock.error() != 0)
            return fail(JournalProblem::CannotLock, lock.error());
        // Another writer may have put a new journal in this one's place (dropping old entries).
        if (!sameFile(fd, path)) {
            lock.release();
            if (!reopen())
                return false;
            knownEnd = 0;
            continue;
        }
        FileJournalBytes bytes(fd);
        std::uint64_t end = 0;
        std::string before; // the file's header and this entry's head, where they are due
        if (!begun()) {
            bool rewritten = false;
            if (!findEnd(bytes, end, rewritten))
                return false;
            if (rewritten) {
                head_.number = 0;
                lock.release();
                if (!reopen())
                    return false;
                continue;
            }
            stampTime();
            before = headRecord(head_);
        } else {
            // Whatever another writer left torn since this one's last append is cut off, so
            // that these records follow the last whole one.
            ScanResult scan = scanJournal(
                bytes, [](const RecordFrame&) { return true; },
                [](const RecordFrame&, std::string_view) {}, knownEnd);
            if (scan.status != ScanStatus::Read)
                return fail(problemOf(scan.status), bytes.error());
            end = scan.validEnd;
            // A journal removed while the entry ran: the entry's head goes into the new one.
            if (end == 0)
                before = headRecord(head_);
        }
        if (end == 0)
            before = journalHeader() + before;
        if (bytes.size() != end && ftruncate(fd, off_t(end)) != 0)
            return fail(JournalProblem::CannotWrite, errno);
        const std::string data = before + records();
        if (!appendAll(fd, data)) {
            int error = errno;
            (void)ftruncate(fd, off_t(end));
            return fail(JournalProblem::CannotWrite, error);
        }
        if (fdatasync(fd) != 0)
            return fail(JournalProblem::CannotSync, errno);
        knownEnd = end + data.size();
        return true;
    }
    return fail(JournalProblem::CannotOpen, EAGAIN);
}

void JournalWriter::stampTime() {
    if (head_.seconds != 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    head_.seconds = now.tv_sec;
    head_.nanoseconds = std::uint32_t(now.tv_nsec);
}
