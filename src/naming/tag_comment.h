// The comment of a tag is itself a name template, expanded each time the tag is written: a
// comment that holds $-codes is stored with their values, and the codes are gone afterwards.
#pragma once

#include "audio/audio_results.h"
#include "audio/id3v1_tag.h"

class AudioFile;
class GenreList;
struct CodePage;

// Prepares file's tag for writing with pad: title, artist, album and year are padded as the
// write pads them, so that "$T" gives the padded title; then the comment is expanded over the
// file (a buffer of 290 bytes) and its first 30 bytes are kept, NUL bytes after them. Changes
// nothing when the tag cannot be written (file.tagWritable() is false). The texts of codes that
// are not the tag's own (genre and stream names) are encoded in tagPage, the tag character
// set ("?" for what it cannot hold); nullptr takes them as they are.
void expandComment(AudioFile& file, const GenreList& genres, TagPadding pad,
                   const CodePage* tagPage);

// What expanding a comment did to it beyond filling in the codes.
struct CommentExpansion {
    bool cut = false;      // the expansion was longer than the field: its first 30 bytes kept
    bool replaced = false; // a character of a code's text that the set cannot hold became "?"
};
// The same preparation of tag, a tag planned for file (the stream properties are the file's),
// whether or not the file may be written; file is not touched.
CommentExpansion expandComment(const AudioFile& file, Id3v1Tag& tag, const GenreList& genres,
                               TagPadding pad, const CodePage* tagPage);

// Saving a tag: expandComment, then file.writeTag(pad).
TagWriteResult writeTagExpanded(AudioFile& file, const GenreList& genres, TagPadding pad,
                                const CodePage* tagPage);
