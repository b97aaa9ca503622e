// The twenty-one bitmaps built into the executable, byte for byte: the OS/2 1.x bitmap file header,
// the EGA colour table, and the pixel rows of resources/bitmaps.rc stored bottom row first.
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"

#include <array>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr ULONG BitmapCount = 21;
constexpr ULONG BitmapSize = 202;
constexpr ULONG PixelOffset = 74;
constexpr char LightGrey = 7;
constexpr char Black = 0;

// The first 74 bytes of every image, typed out: file header, information header and the
// 16-colour EGA palette in blue, green, red order.
constexpr std::array<unsigned char, PixelOffset> ExpectedHeader = {
    'B', 'M',         // type
    202, 0,   0,   0, // size of the resource
    0,   0,   0,   0, // hot spot x, y
    74,  0,   0,   0, // offset of the pixels
    12,  0,   0,   0, // size of the information header
    16,  0,   16,  0, // width, height
    1,   0,   4,   0, // planes, bits per pixel
    0,   0,   0,      // 0 black
    170, 0,   0,      // 1 dark blue
    0,   170, 0,      // 2 dark green
    170, 170, 0,      // 3 dark cyan
    0,   0,   170,    // 4 dark red
    170, 0,   170,    // 5 dark magenta
    0,   85,  170,    // 6 brown
    170, 170, 170,    // 7 light grey
    85,  85,  85,     // 8 dark grey
    255, 85,  85,     // 9 blue
    85,  255, 85,     // A green
    255, 255, 85,     // B cyan
    85,  85,  255,    // C red
    255, 85,  255,    // D magenta
    85,  255, 255,    // E yellow
    255, 255, 255,    // F white
};

using Rows = std::vector<std::string>;

// The pixel rows of every BITMAP statement of the script, top row first, read independently
// of the resource compiler: "BITMAP n" followed by its sixteen quoted rows.
std::map<ULONG, Rows> scriptRows() {
    std::ifstream file(TARVO_SOURCE_DIR "/resources/bitmaps.rc");
    std::map<ULONG, Rows> images;
    std::string line;
    Rows* current = nullptr;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "BITMAP") {
            ULONG id = 0;
            words >> id;
            current = &images[id];
        } else if (current != nullptr && word.size() == 18 && word.front() == '"') {
            current->push_back(word.substr(1, 16));
        }
    }
    return images;
}

int digit(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// The 128 pixel bytes of rows: bottom row first, the left pixel of each pair in the high bits.
std::vector<unsigned char> packedPixels(const Rows& rows) {
    std::vector<unsigned char> pixels;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (size_t x = 0; x < 16; x += 2)
            pixels.push_back(
                static_cast<unsigned char>(digit((*row)[x]) << 4 | digit((*row)[x + 1])));
    return pixels;
}

// The palette index of pixel (x, y) of a bitmap, y counted from the top.
int pixelAt(const unsigned char* bitmap, int x, int y) {
    unsigned char pair = bitmap[PixelOffset + (15 - y) * 8 + x / 2];
    return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

class ExecutableBitmaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(registerExecutableResources(executableResources, executableResourcesSize),
                  NO_ERROR);
    }

    // The bitmap resource of the executable, or nullptr; its size into size.
    static const unsigned char* bitmap(ULONG id, ULONG& size) {
        PVOID data = nullptr;
        size = 0;
        if (DosGetResource(0, RT_BITMAP, id, &data) != NO_ERROR)
            return nullptr;
        if (DosQueryResourceSize(0, RT_BITMAP, id, &size) != NO_ERROR)
            return nullptr;
        return static_cast<const unsigned char*>(data);
    }
};

TEST_F(ExecutableBitmaps, EveryImageIsTheOs2BitmapOfItsScriptRows) {
    std::map<ULONG, Rows> rows = scriptRows();
    ASSERT_EQ(rows.size(), BitmapCount);
    for (ULONG id = 1; id <= BitmapCount; ++id) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        ASSERT_EQ(rows[id].size(), 16u);
        ULONG size = 0;
        const unsigned char* data = bitmap(id, size);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(size, BitmapSize);
        EXPECT_EQ(std::memcmp(data, ExpectedHeader.data(), PixelOffset), 0);
        std::vector<unsigned char> pixels(data + PixelOffset, data + BitmapSize);
        EXPECT_EQ(pixels, packedPixels(rows[id]));
    }
}

TEST_F(ExecutableBitmaps, IdsRunFromOneToTwentyOne) {
    PVOID data = nullptr;
    EXPECT_EQ(DosGetResource(0, RT_BITMAP, 0, &data), ERROR_RESOURCE_NOT_FOUND);
    EXPECT_EQ(DosGetResource(0, RT_BITMAP, BitmapCount + 1, &data), ERROR_RESOURCE_NOT_FOUND);
}

// The bottom row is stored first and the left pixel in the high bits: a corner pixel read from
// the wrong end or the wrong half would show here.
TEST_F(ExecutableBitmaps, RowOrderAndPixelOrder) {
    ULONG size = 0;
    const unsigned char* leftArrow = bitmap(19, size);
    ASSERT_NE(leftArrow, nullptr);
    const unsigned char* rightArrow = bitmap(20, size);
    ASSERT_NE(rightArrow, nullptr);
    // The outline of the left arrow's tip is column 1 (column 0, the high half of the same
    // byte, is background) and its tail's outline column 15; the right arrow mirrors it.
    EXPECT_EQ(pixelAt(leftArrow, 0, 7), LightGrey);
    EXPECT_EQ(pixelAt(leftArrow, 1, 7), Black);
    EXPECT_EQ(pixelAt(leftArrow, 2, 7), 0xC);
    EXPECT_EQ(pixelAt(leftArrow, 15, 7), Black);
    EXPECT_EQ(pixelAt(rightArrow, 0, 7), Black);
    EXPECT_EQ(pixelAt(rightArrow, 14, 7), Black);
    EXPECT_EQ(pixelAt(rightArrow, 15, 7), LightGrey);
    // The folder's tab is at the top left: row 3 from the top, not from the bottom.
    const unsigned char* folder = bitmap(1, size);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(pixelAt(folder, 2, 3), Black);
    EXPECT_EQ(pixelAt(folder, 2, 12), 0xE);
}

// What each picture must hold besides its light grey background and black outlines.
struct PictureColours {
    ULONG id;
    std::vector<int> colours;
};

const PictureColours Pictures[] = {
    {1, {0xE}},           {2, {0xE}},
    {3, {0xC, 0xF}},      {4, {0xC, 0xF, 0x8}},
    {5, {0xF}},           {6, {0xF, 0xA}},
    {7, {0x9}},           {8, {0x9, 0xE}},
    {9, {0x9, 0xE, 0xC}}, {10, {0x9, 0xE, 0xC}},
    {11, {0x9, 0xE}},     {12, {0xE, 0xC}},
    {13, {0xE, 0xC}},     {14, {0x8}},
    {15, {0xF, 0x1}},     {16, {0xF, 0x1, 0xC}},
    {17, {0x9, 0xF}},     {18, {0xA}},
    {19, {0xC}},          {20, {0xC}},
};

TEST_F(ExecutableBitmaps, PicturesHaveTheirBackgroundOutlinesAndColours) {
    for (const PictureColours& picture : Pictures) {
        SCOPED_TRACE("bitmap " + std::to_string(picture.id));
        ULONG size = 0;
        const unsigned char* data = bitmap(picture.id, size);
        ASSERT_NE(data, nullptr);
        std::array<int, 16> counts{};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ++counts[pixelAt(data, x, y)];
        EXPECT_GT(counts[int(LightGrey)], 0);
        EXPECT_GT(counts[int(Black)], 0);
        for (int colour : picture.colours)
            EXPECT_GT(counts[colour], 0) << "colour " << colour;
    }
}

} // namespace
