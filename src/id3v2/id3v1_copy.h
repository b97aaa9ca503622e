// The texts of an ID3v2 tag as the fields of an ID3v1 tag: each converted into the tag
// character set and cut at its field's limit, with what was cut and what the set cannot hold
// told, so that no text is changed unseen. One file at a time: the window's Copy from ID3
// version 2, tarvo-cli tag --from-id3v2, and a planner over many files call it per file.
#pragma once

#include "audio/id3v1_tag.h"
#include "id3v2/id3v2_texts.h"
#include "platform/codepage/fitted_text.h"
#include "platform/os2types.h"

#include <string>

class GenreList;
struct CodePage;

// One text field: the text fitted into the field (fitted_text.h).
struct FieldCopy : FittedText {
    bool given = false; // the ID3v2 tag has a text for the field
};

struct Id3v1Copy {
    FieldCopy title, artist, album, year, comment;
    USHORT genre = NoGenre;   // the number in the genre list of the tag's genre; NoGenre if none
    std::string unknownGenre; // UTF-8: a genre the tag names that the genre list does not hold
    USHORT track = 0;         // 1..255; 0 when the tag gives none (or one above 255)
    unsigned long trackTooLarge = 0; // the tag's track when it is above 255, which cannot be kept
    // True when every copied field can be stored as it is shown: nothing cut, nothing that
    // needs a "?", no genre or track that could not be taken.
    bool exact() const;
};

// The copy of texts for a tag in page: title, artist and album take 30 bytes, the year 4, the
// comment 30, or 28 beside a track (the copied track, else keptTrack, the track the tag keeps:
// ID3 v1.1 holds it in the comment's last two bytes). A text is cut between characters at its
// field's limit, a character that page cannot hold counted as the one byte of its "?". The
// genre is looked up in genres by the tag's number where it gives one (and genres names it),
// else by its name.
Id3v1Copy copyToId3v1(const Id3v2Texts& texts, const CodePage& page, const GenreList& genres,
                      USHORT keptTrack = 0);

// Puts the given fields of copy into tag, as bytes (with "?" where a character could not be
// encoded); fields the copy does not give, and a genre or track it does not give, keep their
// values.
void applyCopy(const Id3v1Copy& copy, Id3v1Tag& tag);
