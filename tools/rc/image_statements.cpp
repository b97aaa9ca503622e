// Pictures drawn as rows of palette digits (0-9, A-F of the 16-colour palette), top row
// first, every row as wide as the first:
//   BITMAP id BEGIN "0777..." ... END
//       an OS/2 1.x bitmap, 4 bits per pixel (16 x 16 gives the 202-byte form)
//   POINTER id [, hot x, hot y] BEGIN "..00.." ... END
//       a pointer or icon; "." is a transparent pixel; the hot spot counts from the bottom
//       left (default: the centre)
#include "platform/pm/templates.h"
#include "platform/resource_types.h"
#include "pm_names.h"
#include "statements.h"

namespace {
constexpr std::size_t MaxSide = 256;
// Outside the palette values 0 to 15, so it cannot be mistaken for a colour.
constexpr unsigned char Transparent = 0xFF;

// Takes letters of either case; -1 for anything else, including ".", which rows handles itself.
int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

struct Picture {
    std::size_t width = 0, height = 0;
    Bytes pixels;
};

// Expects an empty picture, since a height of 0 marks the first row. Pixels are appended row by
// row, top first, so pixel x of row y is at y * width + x. On success both sides are 1 to 256.
bool rows(Script& script, const Token& keyword, bool transparency, Picture& picture) {
    if (!script.openBlock())
        return false;
    while (!script.acceptBlockEnd()) {
        if (script.atEnd())
            return script.fail(keyword.where, keyword.text + " without its closing }");
        SourceLocation where = script.peek().where;
        if (script.peek().kind != TokenKind::String)
            return script.fail(where, "expected a row of palette digits");
        std::string row = script.next().text;
        if (picture.height == 0)
            picture.width = row.size();
        // An empty first row would match its own width of 0, so it needs the separate test.
        if (row.empty() || row.size() != picture.width)
            return script.fail(where, "every row must be as wide as the first");
        // The height is counted inside the condition: the 256th row passes and the 257th is
        // refused before its pixels are stored.
        if (row.size() > MaxSide || ++picture.height > MaxSide)
            return script.fail(where, "picture larger than 256 pixels");
        for (char c : row) {
            int value = digitValue(c);
            if (value < 0 && !(transparency && c == '.'))
                return script.fail(where, std::string("not a palette digit: ") + c);
            picture.pixels.push_back(value < 0 ? Transparent : static_cast<unsigned char>(value));
        }
    }
    if (picture.height == 0)
        return script.fail(keyword.where, keyword.text + " without rows");
    return true;
}
} // namespace

bool parseBitmap(Script& script, Library& library, const Token& keyword) {
    std::int64_t id = 0;
    Picture picture;
    if (!pmNumber(script, id, 0, 0xFFFF, "bitmap id") || !rows(script, keyword, false, picture))
        return false;
    Bytes data = encodeBitmap(static_cast<LONG>(picture.width), static_cast<LONG>(picture.height),
                              picture.pixels);
    return library.add(script, RT_BITMAP, static_cast<std::uint32_t>(id), std::move(data),
                       keyword.where);
}

bool parsePointer(Script& script, Library& library, const Token& keyword) {
    // -1 means that no hot spot was given; a given one is at least 0.
    std::int64_t id = 0, hotX = -1, hotY = -1;
    if (!pmNumber(script, id, 0, 0xFFFF, "pointer id"))
        return false;
    // After the first comma both coordinates are required.
    if (script.accept(",")) {
        if (!pmNumber(script, hotX, 0, MaxSide - 1, "hot spot x") || !script.expect(",") ||
            !pmNumber(script, hotY, 0, MaxSide - 1, "hot spot y"))
            return false;
    }
    Picture picture;
    if (!rows(script, keyword, true, picture))
        return false;
    PointerTemplate p;
    p.width = static_cast<USHORT>(picture.width);
    p.height = static_cast<USHORT>(picture.height);
    // Can be checked only now that the rows have given the size. The sides are cast to a signed
    // type so that -1 compares as less than them and passes.
    if (hotX >= std::int64_t(picture.width) || hotY >= std::int64_t(picture.height))
        return script.fail(keyword.where, "hot spot outside the pointer");
    // A side of 32 gives 16 and a side of 1 gives 0, so the default is inside the picture.
    p.hotX = static_cast<USHORT>(hotX < 0 ? picture.width / 2 : hotX);
    p.hotY = static_cast<USHORT>(hotY < 0 ? picture.height / 2 : hotY);
    p.pixels = std::move(picture.pixels);
    return library.add(script, RT_POINTER, static_cast<std::uint32_t>(id), encodePointer(p),
                       keyword.where);
}
