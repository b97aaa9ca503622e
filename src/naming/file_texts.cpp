/*
 * Turns the numeric version, layer, channel mode and genre codes of an audio file into display
 * texts, with one shared bounds check for the three fixed tables.
 */
#include "naming/file_texts.h"

#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio/stream_names.h"

namespace {

// Entry of a name table, or UnknownText when the index lies outside it.
template <typename Table> const char* nameAt(const Table& table, int index) {
    // The range tests come first because table[index] may only be read once they pass.
    if (index < 0 || index >= static_cast<int>(table.size()) || table[index] == nullptr)
        return UnknownText;
    return table[index];
}

} // namespace

const char* versionNameOf(const AudioFile& file) {
    return nameAt(VersionNames, file.versionCode());
}

const char* layerNameOf(const AudioFile& file) {
    return nameAt(LayerNames, file.mpeg.layer);
}

const char* channelModeNameOf(const AudioFile& file) {
    return nameAt(ChannelModeNames, file.channelMode());
}

const char* genreNameOf(const GenreList& genres, USHORT genre) {
    const char* name = genres.nameOf(genre);
    return name != nullptr ? name : UnknownText;
}
