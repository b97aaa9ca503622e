// The binary form of templates: encode and decode mirror each other, and decode refuses
// every truncated or extended form.
#include "platform/pm/pmwin.h"
#include "platform/pm/templates.h"

#include <gtest/gtest.h>

namespace {
// Covers what a round trip could lose: a negative position, parameters on the dialog and on a
// control, a control without parameters and one with empty text.
DialogTemplate sampleDialog() {
    DialogTemplate d;
    d.title = "Sample";
    d.id = 7;
    d.x = -3, d.y = 4, d.cx = 200, d.cy = 100;
    d.style = WS_VISIBLE | FS_DLGBORDER;
    d.frameFlags = FCF_TITLEBAR;
    d.presParams = {{PP_FONTNAMESIZE, {'8', '.', 'H', 'e', 'l', 'v', 0}}};
    d.controls = {
        {WC_BUTTON, "OK", DID_OK, 1, 2, 40, 14, BS_DEFAULT, {}},
        {WC_ENTRYFIELD, "", 12, 5, 6, 70, 8, ES_MARGIN, {{PP_BACKGROUNDCOLOR, {1, 2, 3, 0}}}}};
    return d;
}

// Has a submenu and a flat item side by side, so the decoder must find its way back to the outer
// level after the nested items.
std::vector<MenuItem> sampleMenu() {
    return {{"~File",
             1,
             MIS_TEXT | MIS_SUBMENU,
             0,
             {{"~Open\tCtrl+O", 10, MIS_TEXT, MIA_CHECKED, {}}, {"", 0, MIS_SEPARATOR, 0, {}}}},
            {"~Help", 2, MIS_TEXT, MIA_DISABLED, {}}};
}

// Presentation parameters are compared by count only; DialogRoundTrips checks the value of one of
// them itself.
bool sameDialog(const DialogTemplate& a, const DialogTemplate& b) {
    if (a.title != b.title || a.id != b.id || a.x != b.x || a.y != b.y || a.cx != b.cx ||
        a.cy != b.cy || a.style != b.style || a.frameFlags != b.frameFlags ||
        a.controls.size() != b.controls.size() || a.presParams.size() != b.presParams.size())
        return false;
    // Both lists have the same length here, so one index serves both.
    for (std::size_t i = 0; i < a.controls.size(); ++i) {
        const ControlTemplate &p = a.controls[i], &q = b.controls[i];
        if (p.className != q.className || p.text != q.text || p.id != q.id || p.x != q.x ||
            p.y != q.y || p.cx != q.cx || p.cy != q.cy || p.style != q.style ||
            p.presParams.size() != q.presParams.size())
            return false;
    }
    return true;
}

// Calls itself for the nested items and ends at items whose lists are empty.
bool sameItems(const std::vector<MenuItem>& a, const std::vector<MenuItem>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].id != b[i].id || a[i].style != b[i].style ||
            a[i].attr != b[i].attr || !sameItems(a[i].items, b[i].items))
            return false;
    }
    return true;
}

// Every proper prefix, and the whole with one byte more, must be refused.
template <class Decode> void expectOnlyWholeFormDecodes(const Bytes& bytes, Decode decode) {
    // Starts at size 0, so empty input must be refused too.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(decode(ByteSpan(bytes.data(), size))) << "accepted " << size << " bytes";
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decode(ByteSpan(longer))) << "accepted a trailing byte";
    // Shows that the refusals above come from the length and not from a decoder that accepts
    // nothing.
    EXPECT_TRUE(decode(ByteSpan(bytes)));
}
} // namespace

TEST(Templates, DialogRoundTrips) {
    Bytes bytes = encodeDialog(sampleDialog());
    std::optional<DialogTemplate> back = decodeDialog(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameDialog(*back, sampleDialog()));
    // The control's colour bytes must come back in their order; sameDialog does not look at them.
    EXPECT_EQ(back->controls[1].presParams[0].value, (Bytes{1, 2, 3, 0}));
    expectOnlyWholeFormDecodes(bytes, [](ByteSpan s) { return decodeDialog(s).has_value(); });
}

TEST(Templates, MenuRoundTrips) {
    Bytes bytes = encodeMenu(sampleMenu());
    std::optional<std::vector<MenuItem>> back = decodeMenu(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameItems(*back, sampleMenu()));
    expectOnlyWholeFormDecodes(bytes, [](ByteSpan s) { return decodeMenu(s).has_value(); });
}

TEST(Templates, AccelTableAndPointerRoundTrip) {
    std::vector<AccelEntry> keys = {{AF_CHAR | AF_CONTROL, 'o', 10}, {AF_VIRTUALKEY, VK_F1, 20}};
    Bytes accel = encodeAccelTable(keys);
    auto back = decodeAccelTable(accel);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].key, VK_F1);
    expectOnlyWholeFormDecodes(accel, [](ByteSpan s) { return decodeAccelTable(s).has_value(); });

    // The fields are width, height, hot spot x and y, then 3 * 2 pixels, the top row first.
    PointerTemplate p{3, 2, 1, 0, {0xFF, 0, 15, 1, 2, 0xFF}};
    Bytes pointer = encodePointer(p);
    expectOnlyWholeFormDecodes(pointer, [](ByteSpan s) { return decodePointer(s).has_value(); });
    // Pixel 0xFF becomes 0, fully transparent. The palette indexes become opaque colours: 0 is
    // black, 15 white, 1 is 0000AA and 2 is 00AA00.
    RgbaImage image = pointerImage(*decodePointer(pointer));
    EXPECT_EQ(image.pixels,
              (std::vector<std::uint32_t>{0, 0xFF000000, 0xFFFFFFFF, 0xFF0000AA, 0xFF00AA00, 0}));
}

// Only 0 to 15 and the transparent 0xFF are pixels, so 16 is the first value to refuse. The
// encoder is used here just to get a form that is well made otherwise.
TEST(Templates, PointerWithAPaletteIndexBeyondFifteenIsRefused) {
    Bytes bytes = encodePointer({1, 1, 0, 0, {16}});
    EXPECT_FALSE(decodePointer(bytes));
}

TEST(Templates, BitmapOfSixteenBySixteenIsTheTwoHundredTwoByteForm) {
    // Each pixel is its row XOR its column, so row 1, column 2 holds 3. Neighbouring rows and
    // columns differ, and a picture turned upside down would not match.
    Bytes pixels(256);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i / 16) ^ (i % 16)) & 15;
    Bytes bytes = encodeBitmap(16, 16, pixels);
    ASSERT_EQ(bytes.size(), 202u);
    std::optional<RgbaImage> image = decodeBitmap(bytes);
    ASSERT_TRUE(image);
    // The image comes back with the top row first, in the order of the input, although the file
    // stores the bottom row first.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(image->pixels[i], 0xFF000000u | StandardPalette[pixels[i]]) << i;
    expectOnlyWholeFormDecodes(bytes, [](ByteSpan s) { return decodeBitmap(s).has_value(); });
}

TEST(Templates, BitmapRowsArePaddedToFourBytes) {
    // 3 pixels take 2 bytes, padded to 4: 74 + 2 rows * 4.
    Bytes bytes = encodeBitmap(3, 2, Bytes{1, 2, 3, 4, 5, 6});
    ASSERT_EQ(bytes.size(), 82u);
    // The bottom row 4, 5, 6 comes first as 45 60. The odd third pixel fills the high half of its
    // byte, and two zero bytes complete the row.
    EXPECT_EQ(Bytes(bytes.begin() + 74, bytes.end()), (Bytes{0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0}));
    // An empty result is how the encoder refuses: here for a width of 0, below for 3 pixels where
    // 2 * 2 need 4.
    EXPECT_TRUE(encodeBitmap(0, 1, {}).empty());
    EXPECT_TRUE(encodeBitmap(2, 2, Bytes{1, 2, 3}).empty());
}
