/*
 * Parses tags on worker threads over one queue kept in the order of giving. give appends at the
 * back, parseGiven claims the tag at nextToParse and parses it with the mutex released, and
 * takeOldest waits for the front tag and removes it. The mutex guards the queue, nextToParse,
 * ending and the parsed marks.
 */
#include "id3v2/id3v2_parse_ahead.h"

#include <algorithm>
#include <utility>

namespace {

// Tags given before the parsing threads are woken: each wake-up then serves several tags, and
// the caller rarely waits on the system to wake one.
constexpr std::size_t TagsAWake = 8;

} // namespace

Id3v2ParseAhead::Id3v2ParseAhead(unsigned threads) : threadLimit(std::max(threads, 1u)) {}

Id3v2ParseAhead::~Id3v2ParseAhead() {
    {
        // Set under the lock, so that no thread misses it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    given.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void Id3v2ParseAhead::give(std::string bytes) {
    auto tag = std::make_unique<Tag>();
    tag->bytes = std::move(bytes);
    std::size_t unparsed = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        tags.push_back(std::move(tag));
        unparsed = tags.size() - nextToParse;
        // The first tag starts a thread; with two running, a third starts at 17 unclaimed tags.
        if (threads.empty())
            threads.emplace_back([this] { parseGiven(); });
        else if (threads.size() < threadLimit && unparsed > TagsAWake * threads.size())
            threads.emplace_back([this] { parseGiven(); });
    }
    if (unparsed >= TagsAWake)
        given.notify_all();
}

Id3v2Texts Id3v2ParseAhead::takeOldest() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!tags.front()->parsed) {
        // give wakes no thread for fewer than eight unclaimed tags, so without this the wait might
        // not end.
        given.notify_all(); // the tags given since the last wake-up
        parsed.wait(lock, [this] { return tags.front()->parsed; });
    }
    Id3v2Texts texts = std::move(tags.front()->texts);
    tags.pop_front();
    // A parsed front tag was claimed, so nextToParse is at least 1 here and must follow the shift.
    --nextToParse;
    return texts;
}

void Id3v2ParseAhead::parseGiven() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        given.wait(lock, [this] { return ending || nextToParse < tags.size(); });
        if (nextToParse >= tags.size())
            return; // ending, and nothing left
        // The reference outlives the unlocking: the deque holds pointers, and takeOldest removes
        // only parsed tags.
        Tag& tag = *tags[nextToParse++];
        lock.unlock();
        Id3v2Texts texts = parseId3v2Texts(reinterpret_cast<const unsigned char*>(tag.bytes.data()),
                                           tag.bytes.size());
        lock.lock();
        tag.texts = std::move(texts);
        tag.parsed = true;
        parsed.notify_all();
    }
}
