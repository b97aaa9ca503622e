// The stream information panel as the user sees it for files of each kind.
#include "main_window_fixture.h"

#include <cstdint>

namespace {

struct PanelCase {
    const char* name;
    const char* file;      // test file shown
    std::uintmax_t resize; // when not 0: the copy is grown to this many bytes
    std::string version, layer, sampleRate, bitRate, channelMode, emphasis, playingTime;
    bool privateBit, crc, copyright, padding, original;
    std::string frame; // the panel frame's text
};

const PanelCase PanelCases[] = {
    {"JointStereoShowsItsValue", "mpeg2_l3_joint.mp3", 0, "MPEG 2", "Layer 3", "22050 Hz",
     "64 kbits/s", "Joint stereo [8]", "none", "0:00", false, false, false, false, true,
     "MPEG audio stream"},
    {"HeaderBitsAreChecked", "mpeg1_l2_joint_crc_copyright_private.mp3", 0, "MPEG 1", "Layer 2",
     "44100 Hz", "128 kbits/s", "Joint stereo [4]", "none", "0:00", true, true, true, false, true,
     "MPEG audio stream"},
    {"OtherModesShowTheNameAlone", "mpeg1_l2_dual_nonoriginal_ccitt.mp3", 0, "MPEG 1", "Layer 2",
     "32000 Hz", "128 kbits/s", "Dual channel", "CITT j. 17", "0:00", false, false, false, false,
     false, "MPEG audio stream"},
    {"Mpeg25", "mpeg25_l3_mono_8000.mp3", 0, "MPEG 2.5", "Layer 3", "8000 Hz", "16 kbits/s", "Mono",
     "none", "0:00", false, false, false, false, true, "MPEG audio stream"},
    // 160 kbit/s is 20,000 bytes a second. (A file that opens with an Info frame, as lame's CBR
    // files do, takes its time from that frame's frame count, whatever its length.)
    {"MinutesAndPaddedSeconds", "mpeg1_l3_stereo_crc.mp3", 185 * 20000 + 10000, "MPEG 1", "Layer 3",
     "44100 Hz", "160 kbits/s", "Stereo", "none", "3:05", false, true, false, false, true,
     "MPEG audio stream"},
    {"MinutesBeyondAnHour", "mpeg1_l3_stereo_crc.mp3", 4500 * 20000 + 10000, "MPEG 1", "Layer 3",
     "44100 Hz", "160 kbits/s", "Stereo", "none", "75:00", false, true, false, false, true,
     "MPEG audio stream"},
    // Without a valid header there are no stream values to show (zeros would read as "MPEG 1,
    // 44100 Hz, Stereo"): the values stay empty and the frame says why.
    {"NoHeader", "garbage.mp3", 0, "", "", "", "", "", "", "", false, false, false, false, false,
     "No valid MPEG header"},
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelTest : public MainWindowTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, ThePanelShowsTheFirstFrameHeader) {
    const PanelCase& c = GetParam();
    std::string path = addMusic(c.file, "Song.mp3");
    if (c.resize != 0)
        fs::resize_file(path, c.resize);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdVersion), c.version);
        EXPECT_EQ(textOf(w, mw::IdLayer), c.layer);
        EXPECT_EQ(textOf(w, mw::IdSampleRate), c.sampleRate);
        EXPECT_EQ(textOf(w, mw::IdBitRate), c.bitRate);
        EXPECT_EQ(textOf(w, mw::IdChannelMode), c.channelMode);
        EXPECT_EQ(textOf(w, mw::IdEmphasis), c.emphasis);
        EXPECT_EQ(textOf(w, mw::IdPlayingTime), c.playingTime);
        EXPECT_EQ(isChecked(w, mw::IdPrivateBit), c.privateBit);
        EXPECT_EQ(isChecked(w, mw::IdCrc), c.crc);
        EXPECT_EQ(isChecked(w, mw::IdCopyright), c.copyright);
        EXPECT_EQ(isChecked(w, mw::IdPadding), c.padding);
        EXPECT_EQ(isChecked(w, mw::IdOriginal), c.original);
        EXPECT_EQ(textOf(w, mw::IdPanelFrame), c.frame);
    });
    driver.close();
    run(path.c_str());
}

// The header-bit boxes show the bits of the file; they cannot be changed: a click leaves them
// and the focus as they were, and Tab passes them by.
TEST_F(MainWindowTest, TheHeaderBitBoxesShowTheBitsAndTakeNoFocus) {
    std::string path = addMusic("mpeg1_l2_joint_crc_copyright_private.mp3", "Song.mp3");
    std::vector<USHORT> focused;
    auto focus = [&focused](HWND) {
        focused.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
    };
    driver.then([](HWND w) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(w, mw::IdTitle)); });
    for (USHORT box : {mw::IdCrc, mw::IdPadding})
        driver.click(box).then(focus);
    driver.then([](HWND w) {
        EXPECT_TRUE(isChecked(w, mw::IdCrc));
        EXPECT_FALSE(isChecked(w, mw::IdPadding));
        for (USHORT box :
             {mw::IdOriginal, mw::IdPrivateBit, mw::IdCopyright, mw::IdCrc, mw::IdPadding})
            EXPECT_FALSE(WinQueryWindowULong(WinWindowFromID(w, box), QWL_STYLE) & WS_TABSTOP);
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(focused, (std::vector<USHORT>{mw::IdTitle, mw::IdTitle}));
}

INSTANTIATE_TEST_SUITE_P(Files, PanelTest, ::testing::ValuesIn(PanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
