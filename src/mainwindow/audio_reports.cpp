/*
 * Turns the recorded results of loading, tag writing, tag removal and genres reading into error
 * boxes. Each function only reads its result, picks a caption and a text from the string resources
 * and passes them to showError with the values that text takes. Loading and tag removal share the
 * boxes for files that cannot be opened or are not regular.
 */
#include "mainwindow/audio_reports.h"

#include "app/error_reason.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/string_ids.h"

#include <cstring>

namespace {

// Reason of a tag not written because its old tag is gone (string 122 names it).
constexpr const char* ChangedSinceReadReason = "the file has changed since it was read";

// The resource string is itself the format, so text must name one whose only placeholder is a
// string, for the path.
void fileError(ULONG text, const std::string& path) {
    showError(ResourceString(mw::StrFileErrorCaption).text, ResourceString(text).text,
              path.c_str());
}

} // namespace

void reportLoad(const AudioFile& file, bool warnInvalidStream) {
    const LoadResult& result = file.loadResult;
    // The chain shows at most one box: an open failure hides a missing frame header.
    if (result.state == LoadState::Unopenable)
        reportCannotOpen(file.path, result.error);
    else if (result.state == LoadState::NotRegular)
        reportNotFileOrDirectory(file.path.c_str(), 0);
    else if (result.noFrameHeader && warnInvalidStream)
        fileError(mw::StrNoMpegHeader, file.path);
}

void reportNotFileOrDirectory(const char* path, int error) {
    showError(ResourceString(mw::StrErrorCaption).text,
              ResourceString(mw::StrNotFileOrDirectory).text, path, error);
}

// The reason is passed as text, whereas reportNotFileOrDirectory passes the number itself, so the
// two strings need different placeholders.
void reportCannotOpen(const std::string& path, int error) {
    showError(ResourceString(mw::StrFileErrorCaption).text, ResourceString(mw::StrCannotOpen).text,
              path.c_str(), errorReason(error).c_str());
}

void reportTagWrite(const TagWriteResult& result, const std::string& path) {
    // Stays null for every outcome not tested below, which is what keeps those silent.
    const char* reason = nullptr;
    if (result.outcome == TagWriteOutcome::Failed)
        reason = std::strerror(result.error);
    else if (result.outcome == TagWriteOutcome::TagVanished)
        reason = ChangedSinceReadReason;
    if (reason != nullptr)
        showError(ResourceString(mw::StrFileErrorCaption).text,
                  ResourceString(mw::StrCannotWriteTag).text, path.c_str(), reason);
}

void reportTagRemove(const TagRemoveResult& result, const std::string& path) {
    switch (result.outcome) {
    case TagRemoveOutcome::CannotOpen:
        reportCannotOpen(path, result.error);
        return;
    case TagRemoveOutcome::SizeUnknown:
        fileError(mw::StrCannotQuerySize, path);
        return;
    case TagRemoveOutcome::CutFailed:
    case TagRemoveOutcome::CannotLock:
        fileError(mw::StrCannotCutTag, path);
        return;
    case TagRemoveOutcome::NotRegular:
        reportNotFileOrDirectory(path.c_str(), 0);
        return;
    // An outcome added later also lands here and shows nothing until it gets its own case.
    default:
        return;
    }
}

void reportGenresRead(const GenresReadResult& result, const char* fileName) {
    const char* caption = ResourceString(mw::StrGenresCaption).text;
    if (result.state == GenresFileState::NotOpened) {
        showError(caption, ResourceString(mw::StrGenresNotRead).text, fileName ? fileName : "",
                  result.error);
        return;
    }
    // One box per entry: three duplicates give three boxes in a row. The casts match the int
    // placeholders whatever the fields' types.
    for (const DuplicateGenre& duplicate : result.duplicates)
        showError(caption, ResourceString(mw::StrGenreDefinedAgain).text, int(duplicate.number),
                  int(duplicate.lineNumber));
}
