#include "id3v2/id3v2_texts.h"

#include "audio/audio_file.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <cstring>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

namespace {

// A TagLib file over the bytes of a tag held in memory, for ID3v2::Tag to read from: nothing
// is opened, and nothing can be saved.
class TagBytes final : public TagLib::File {
public:
    explicit TagBytes(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// A text as the texts are kept: valid UTF-8 (anything else a mark), each control character
// a space, no white space at either end.
std::string tidy(const TagLib::String& text) {
    const std::string utf8 = text.to8Bit(true);
    std::string out;
    out.reserve(utf8.size());
    std::string_view rest(utf8);
    while (!rest.empty()) {
        std::size_t length = utf8CharacterLength(rest);
        if (length == 0) {
            out += UndecodableMark;
            rest.remove_prefix(1);
            continue;
        }
        char32_t c = utf8CodePoint(rest, length);
        if (isControl(c))
            out += ' ';
        else
            out.append(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// A genre value that is a number 0..255 (TagLib gives ID3v2.3's "(17)" as "17" too), else -1.
int genreNumberIn(const std::string& value) {
    if (value.empty() || value.size() > 3 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    int number = std::stoi(value);
    return number <= 255 ? number : -1;
}

// The first genre of the tag into texts: its number where it is one (named by ID3v1's list),
// else its name.
void readGenre(const TagLib::ID3v2::Tag& tag, Id3v2Texts& texts) {
    const TagLib::ID3v2::FrameList& frames = tag.frameList("TCON");
    const auto* frame =
        frames.isEmpty()
            ? nullptr
            : dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frames.front());
    if (frame == nullptr || frame->fieldList().isEmpty())
        return;
    const TagLib::String first = frame->fieldList().front();
    texts.genreNumber = genreNumberIn(first.to8Bit(true));
    texts.genre = tidy(texts.genreNumber >= 0 ? TagLib::ID3v1::genre(texts.genreNumber) : first);
}

Id3v2Texts textsOf(const TagLib::ID3v2::Tag& tag) {
    Id3v2Texts texts;
    texts.found = true;
    texts.title = tidy(tag.title());
    texts.artist = tidy(tag.artist());
    texts.album = tidy(tag.album());
    texts.comment = tidy(tag.comment());
    readGenre(tag, texts);
    if (unsigned year = tag.year(); year != 0)
        texts.year = std::to_string(year);
    texts.track = tag.track();
    return texts;
}

} // namespace

bool Id3v2Texts::empty() const {
    return title.empty() && artist.empty() && album.empty() && year.empty() && comment.empty() &&
           genre.empty() && track == 0;
}

Id3v2Texts parseId3v2Texts(const unsigned char* data, std::size_t size) {
    if (size < 10 || std::memcmp(data, "ID3", 3) != 0)
        return {};
    try {
        TagLib::ByteVector bytes(reinterpret_cast<const char*>(data), unsigned(size));
        TagLib::ByteVectorStream stream(bytes);
        TagBytes file(&stream);
        TagLib::ID3v2::Tag tag(&file, 0);
        return textsOf(tag);
    } catch (...) {
        // TagLib reports no errors by exceptions; should one come through (memory), the tag
        // reads as none.
        return {};
    }
}

Id3v2Texts readId3v2Texts(const AudioFile& file) {
    const std::string bytes = file.readId3v2Tag(Id3v2ReadLimit);
    return parseId3v2Texts(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
