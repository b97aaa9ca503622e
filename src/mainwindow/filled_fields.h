// Filling the shown file's tag fields with texts the program found for it (in its ID3v2 tag,
// in its name): each text shown as it stands, letters the tag character set cannot hold
// included (they are not saved unasked); the tag state line tells where the texts came from,
// which were cut and which letters the set cannot hold; the first field that holds such
// letters takes the focus with them selected. Nothing is saved: that stays the person's step.
#pragma once

#include "batch/plan.h"
#include "platform/codepage/fitted_text.h"
#include "platform/os2types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class Application;

struct FilledFields {
    // By TagField, Title to Comment: the text fitted into the field; nullptr keeps the field.
    std::array<const FittedText*, TextFieldKinds> texts{};
    std::optional<USHORT> genre; // a genre number of the genre list
    std::optional<USHORT> track;
};

// Fills the fields with filled. The tag state line: source, then "cut: FIELDS" and "not in
// SET: LETTERS" where there are such, then each of more (joined by "; ").
void fillTagFields(Application& app, const FilledFields& filled, const std::string& source,
                   const std::vector<std::string>& more = {});
