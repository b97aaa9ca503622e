// Save tag and Remove tag of the shown file, each run as a plan of one file, so that each is
// kept in the undo journal first, as every change is (entries "Save tag", "Remove tag").
#pragma once

#include "audio/audio_results.h"
#include "audio/id3v1_tag.h"

#include <optional>

class Application;
class AudioFile;

// Writes the tag fields of shown (ready to write: the comment expanded) with pad into its file,
// kept in the journal first. What the write did, as writeTag tells it: Refused where shown may
// not be written, Written and unchanged where the file showed these 128 bytes already (nothing
// is kept or written), TagVanished where the file changed after it was shown. None when the
// journal could not be kept: its box said so, and nothing was written.
std::optional<TagWriteResult> saveTagOf(Application& app, AudioFile& shown, TagPadding pad);
// Cuts the tag off the file of shown, kept in the journal first; what the cut did, as
// removeTag tells it (NoTag, Refused, TagVanished ...). None when the journal could not be kept.
std::optional<TagRemoveResult> removeTagOf(Application& app, AudioFile& shown);
