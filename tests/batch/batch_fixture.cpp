/*
 * Prepares tagged music files and settings before a window run, and reads back what the run left
 * behind. Tests call the helpers that change files or settings and queue their driver steps first,
 * then start the run. Afterwards they compare the list file, the recorded boxes or the result
 * member with the expected text.
 */
#include "batch_fixture.h"

#include "audio/audio_file.h"
#include "settings/app_settings.h"

#include <cstring>

void BatchTest::SetUp() {
    MainWindowTest::SetUp();
    listFile = (root / "list.txt").string();
    // The path is stored as a setting here, so a test that later assigns listFile has to call
    // configure again.
    configure([&](AppSettings& s) { s.setString(SettingListFile, listFile.c_str()); });
}

std::string BatchTest::tagged(const std::string& name, const TagFields& fields,
                              const std::string& source) {
    std::string path = addMusic(source, name);
    AudioFile file(path.c_str());
    Id3v1Tag& tag = file.tag;
    // Copying at most size - 1 bytes cuts longer texts and leaves the field's last byte as the
    // load set it.
    std::strncpy(tag.title, fields.title.c_str(), sizeof tag.title - 1);
    std::strncpy(tag.artist, fields.artist.c_str(), sizeof tag.artist - 1);
    std::strncpy(tag.album, fields.album.c_str(), sizeof tag.album - 1);
    std::strncpy(tag.year, fields.year.c_str(), sizeof tag.year - 1);
    std::strncpy(tag.comment, fields.comment.c_str(), sizeof tag.comment - 1);
    tag.genre = fields.genre;
    tag.track = fields.track;
    // A failed write marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(file.writeTag(TagPadding::Zeros).succeeded()) << path;
    return path;
}

std::unique_ptr<SettingsRegistry> BatchTest::storedSettings() {
    return std::make_unique<SettingsRegistry>(appSettingList(), profile().c_str(),
                                              ExpectedProfileVersion, ProfileAccess::ReadOnly);
}

void BatchTest::notifyWithBoxes() {
    configure([](AppSettings& s) {
        s.setInt(SettingNotifyStyle, NotifyStyleMessageBox);
        s.setFlag(SettingNotifyLoad, 0);
    });
}

std::vector<std::string> BatchTest::boxTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : driver.messageBoxes)
        texts.push_back(box.caption + ": " + box.text);
    return texts;
}

void BatchTest::readResultBox() {
    // The texts are read in a step queued ahead of the OK click, while the box still exists.
    driver.then([this](HWND box) {
        result.caption = textOf(box, 0);
        result.summary = textOf(box, result_dialog::IdSummary);
        result.lines = itemsOf(box, result_dialog::IdLines);
    });
    driver.click(result_dialog::CmdOk);
}

std::vector<std::string> itemsOf(HWND dialog, USHORT id) {
    HWND list = WinWindowFromID(dialog, id);
    LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    std::vector<std::string> texts;
    for (LONG i = 0; i < count; ++i) {
        // Starts empty for each item; texts beyond 1023 bytes are cut.
        char text[1024] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof text), MPFROMP(text));
        texts.emplace_back(text);
    }
    return texts;
}

std::string contentOf(const std::string& path) {
    return readFileBytes(path);
}

std::string pad(const std::string& text, std::size_t width) {
    // Width counts bytes, not characters: "Ann" to 6 gains three spaces, while "Björk" is already
    // 6 bytes and gains none. Longer text is returned uncut.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}
