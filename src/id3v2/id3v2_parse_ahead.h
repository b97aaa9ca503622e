// Parsing ID3v2 tags on threads of their own while the caller goes on reading files: for a
// command over many files, whose reading and whose parsing then overlap. The texts come back in
// the order the tags were given.
#pragma once

#include "id3v2/id3v2_texts.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Id3v2ParseAhead {
public:
    // Parses on at most threads threads (at least one), started as tags are given.
    explicit Id3v2ParseAhead(unsigned threads);
    // Lets the threads finish what they have begun and ends them.
    ~Id3v2ParseAhead();
    Id3v2ParseAhead(const Id3v2ParseAhead&) = delete;
    Id3v2ParseAhead& operator=(const Id3v2ParseAhead&) = delete;

    // Gives the bytes of a tag (as AudioFile::readId3v2Tag reads them) to be parsed.
    void give(std::string bytes);
    // The texts of the oldest tag given and not yet taken, waiting until it is parsed. Only
    // after a give that has not been taken.
    Id3v2Texts takeOldest();

private:
    struct Tag {
        std::string bytes;
        Id3v2Texts texts;
        bool parsed = false;
    };
    void parseGiven();

    const unsigned threadLimit;
    std::mutex mutex;
    std::condition_variable given;         // a tag to parse, or the end
    std::condition_variable parsed;        // a tag was parsed
    std::deque<std::unique_ptr<Tag>> tags; // given and not taken, the oldest first
    std::size_t nextToParse = 0;           // in tags
    bool ending = false;
    std::vector<std::thread> threads;
};
