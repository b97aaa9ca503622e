// Tag from file name: the values each file's name gives its tag, for a plan of tag writes.
#pragma once

#include "batch/plan_tag.h"
#include "naming/name_tag.h"

class AudioFile;

// The values of tag: each text as its bytes, cut when it was, unencodable when it holds
// characters the set cannot hold (such a file is left alone: CannotEncode); a track above 255
// leaves the file alone (TrackTooLarge).
FieldValues fieldValuesOf(const NameTag& tag);

// What pattern reads of file's path, fitted into tagPage (the comment takes 28 bytes beside a
// track: the name's, else keptTrack, the track the tag keeps). A name that does not match
// leaves the file alone (NoMatch), and so does one that gives no field at all (Unchanged: no
// tag is made of nothing).
FieldValues nameValuesOf(const NamePattern& pattern, const AudioFile& file, const CodePage& tagPage,
                         USHORT keptTrack);
