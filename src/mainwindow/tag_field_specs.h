// The text fields of the tag in the main window: each one's control, keep rule, place in the
// tag and in the Application. Internal to the main window room.
#pragma once

#include "audio/id3v1_tag.h"
#include "batch/plan.h"
#include "mainwindow/tag_field_text.h"
#include "platform/os2types.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class Application;

// The elements of setting 11 (Keep/Info), one flag for each field, in the setting's order.
enum KeepElement { KeepTitle, KeepArtist, KeepAlbum, KeepYear, KeepGenre, KeepComment };

struct FieldSpec {
    USHORT control;
    int keepElement;
    char* (*valueOf)(Id3v1Tag&);
    int size;         // bytes of the field in the tag, with its NUL
    std::size_t slot; // in Application::tagFieldTexts
    TagField kind;    // the field as plans name it
    ULONG nameString; // the field's name
};

// In the order in which the fields are shown: title, artist, album, comment, year.
extern const std::array<FieldSpec, TagFieldCount> TextFields;

// Fills a field with bytes of the tag character set, shown decoded.
void setFieldBytes(Application& app, const FieldSpec& field, std::string_view bytes);
// Follows the field's text as it stands now, and returns the bytes it stands for.
std::string fieldBytes(Application& app, const FieldSpec& field);
