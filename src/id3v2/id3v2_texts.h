// The texts of an ID3 version 2 tag that an ID3 version 1 tag holds too, read with TagLib: the
// field's standard reader of ID3v2.2, 2.3 and 2.4 (unsynchronisation, every text encoding,
// compressed frames), so that we write no parser of our own. The core does not include this
// room: the main window and tarvo-cli show these texts and copy them.
#pragma once

#include <cstddef>
#include <string>

class AudioFile;

// Bytes of a tag read and parsed at most. A longer tag (its pictures, mostly) is parsed as far
// as these reach, which holds its text frames wherever they come before the pictures, as
// taggers write them; loading a file stays a few small reads.
constexpr std::size_t Id3v2ReadLimit = 64 * 1024;

// The texts, each UTF-8 with control characters made spaces and no white space at either end;
// "" where the tag has none.
struct Id3v2Texts {
    bool found = false; // a tag was read, whatever frames it holds
    std::string title, artist, album, year, comment;
    std::string genre;       // the genre's name (a number of ID3v1's list named so)
    int genreNumber = -1;    // 0..255 when the tag gives the genre as a number, else -1
    unsigned long track = 0; // the track number (of "3/12" the 3); 0 where there is none
    // True when none of the texts is given.
    bool empty() const;
};

// The texts of the ID3v2 tag at the start of data, size bytes of it. A tag cut short (by the
// end of the file, or by Id3v2ReadLimit) gives what TagLib reads of it: its whole frames, and
// the part of a frame that is there. found is false when data does not begin with an ID3v2
// header. Never throws.
Id3v2Texts parseId3v2Texts(const unsigned char* data, std::size_t size);

// The texts of the first ID3v2 tag of file, its bytes read again through the object's open
// stream (never a second open of the file); found is false without such a tag or a stream.
Id3v2Texts readId3v2Texts(const AudioFile& file);
