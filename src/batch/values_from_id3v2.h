// Copy ID3 version 2 to ID3 version 1: the values each file's ID3v2 tag gives its ID3v1 tag,
// for a plan of tag writes. The texts are read while the list is read for the plan, through
// each file's own stream.
#pragma once

#include "batch/make_plan.h"
#include "batch/plan_tag.h"
#include "id3v2/id3v1_copy.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class GenreList;
struct CodePage;

// The values of copy: each text given as its bytes, cut when it was, unencodable when it
// holds characters the set cannot hold (such a file is left alone: CannotEncode); the genre
// and track where the copy found them.
FieldValues fieldValuesOf(const Id3v1Copy& copy);

// The texts of the ID3v2 tags of the files of a list.
class Id3v2TextsOfList {
public:
    // For a list of count paths.
    explicit Id3v2TextsOfList(std::size_t count) : texts(count) {}
    // The loaded function of readFiles: the texts of each file that has an ID3v2 tag it does
    // not lock, read through the file's stream. Each index is written by its call alone.
    FileLoaded reader();
    // After readFiles: the texts are found by the files it read.
    void follow(const ReadFiles& files);
    // The texts of file, one of the files followed; found is false for a file without them.
    const Id3v2Texts& of(const AudioFile& file) const;

private:
    std::vector<Id3v2Texts> texts; // by place in the list
    std::unordered_map<const AudioFile*, std::size_t> places;
    Id3v2Texts none;
};

// Each file's values from its ID3v2 texts in texts, copied into tagPage with genres (the
// comment takes 28 bytes beside a track: the copied one, else givenTrack when there is one,
// else the file's own); a file without such texts is left alone (NoId3v2).
std::function<FieldValues(const AudioFile&)>
id3v2ValuesOf(const Id3v2TextsOfList& texts, const CodePage& tagPage, const GenreList& genres,
              std::optional<USHORT> givenTrack = std::nullopt);
