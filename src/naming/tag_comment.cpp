#include "naming/tag_comment.h"

#include "audio/audio_file.h"
#include "naming/expand_template.h"

#include <cstring>

namespace {

// Size of the buffer a comment template is expanded into.
constexpr USHORT CommentExpansionSize = 290;

} // namespace

void expandComment(AudioFile& file, const GenreList& genres, TagPadding pad) {
    if (!file.tagWritable())
        return;
    padTextFields(file.tag, pad);
    char expanded[CommentExpansionSize];
    expandTemplate(file, genres, file.tag.comment, expanded, sizeof expanded);
    char* comment = file.tag.comment;
    std::memset(comment, 0, sizeof file.tag.comment);
    std::memcpy(comment, expanded, strnlen(expanded, TagTextSize - 1));
}

TagWriteResult writeTagExpanded(AudioFile& file, const GenreList& genres, TagPadding pad) {
    expandComment(file, genres, pad);
    return file.writeTag(pad);
}
