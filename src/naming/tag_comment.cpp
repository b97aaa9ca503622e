#include "naming/tag_comment.h"

#include "audio/audio_file.h"
#include "naming/expand_template.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <cstring>
#include <string_view>

namespace {

// Size of the buffer a comment template is expanded into.
constexpr USHORT CommentExpansionSize = 290;

// The length of the longest start of bytes, at most limit, that ends between two characters
// of page (a byte that cannot be decoded counts as one character): a comment cut there keeps
// no half of a character of a multibyte set.
std::size_t cutBetweenCharacters(const CodePage* page, std::string_view bytes, std::size_t limit) {
    if (bytes.size() <= limit || page == nullptr || page->singleByte)
        return std::min(bytes.size(), limit);
    DecodedText decoded = decodeText(*page, bytes);
    std::size_t length = 0, nextInvalid = 0;
    for (std::size_t i = 0; i < decoded.text.size();) {
        std::size_t n = std::max<std::size_t>(utf8CharacterLength(decoded.text.substr(i)), 1);
        std::string_view character = std::string_view(decoded.text).substr(i, n);
        std::size_t size = 1;
        if (nextInvalid < decoded.invalidBytes.size() &&
            decoded.invalidBytes[nextInvalid] == length)
            ++nextInvalid;
        else if (EncodedText encoded = encodeText(*page, character); encoded.ok)
            size = encoded.bytes.size();
        if (length + size > limit)
            break;
        length += size;
        i += n;
    }
    return length;
}

} // namespace

void expandComment(AudioFile& file, const GenreList& genres, TagPadding pad,
                   const CodePage* tagPage) {
    if (!file.tagWritable())
        return;
    expandComment(file, file.tag, genres, pad, tagPage);
}

CommentExpansion expandComment(const AudioFile& file, Id3v1Tag& tag, const GenreList& genres,
                               TagPadding pad, const CodePage* tagPage) {
    CommentExpansion result;
    padTextFields(tag, pad);
    char expanded[CommentExpansionSize];
    bool fitted = expandTemplate(file, tag, genres, tag.comment, expanded, sizeof expanded,
                                 {tagPage, false, &result.replaced});
    char* comment = tag.comment;
    std::memset(comment, 0, sizeof tag.comment);
    std::string_view text(expanded, strnlen(expanded, sizeof expanded));
    std::size_t kept = cutBetweenCharacters(tagPage, text, TagTextSize - 1);
    std::memcpy(comment, expanded, kept);
    result.cut = !fitted || kept < text.size();
    return result;
}

TagWriteResult writeTagExpanded(AudioFile& file, const GenreList& genres, TagPadding pad,
                                const CodePage* tagPage) {
    expandComment(file, genres, pad, tagPage);
    return file.writeTag(pad);
}
