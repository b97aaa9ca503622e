// DosBeep's tone: its samples, and a player that cannot play counting as no tone played.
#include "platform/dos/tone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(Tone, LastsItsDurationAndStartsAndEndsSilent) {
    const std::vector<short> samples = sineSamples(440, 100, 22050);
    ASSERT_EQ(samples.size(), 2205u);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 10000);
    EXPECT_TRUE(sineSamples(440, 0, 22050).empty());
}
// A player that cannot play (no sound card) must not count as a tone played, or the person
// hears neither the tone nor the bell. One that stops reading breaks the pipe: the thread that
// plays (the screen's player thread) takes that, and the program goes on.
TEST(Tone, APlayerThatFailsIsNoTonePlayed) {
    char dir[] = "/tmp/tarvo-tone-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string player = std::string(dir) + "/aplay";
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", dir, 1);
    struct Row {
        const char* script;
        ULONG duration; // ms; 2 s of samples are more than a pipe holds
        bool played;
    } rows[] = {{"#!/bin/sh\ncat >/dev/null\nexit 0\n", 20, true},
                {"#!/bin/sh\ncat >/dev/null\necho 'no soundcards found' >&2\nexit 1\n", 20, false},
                {"#!/bin/sh\nexit 1\n", 2000, false}};
    for (const Row& row : rows) {
        FILE* f = std::fopen(player.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(row.script, f);
        std::fclose(f);
        chmod(player.c_str(), 0755);
        bool played = !row.played;
        std::thread player([&] { played = playTone(440, row.duration); });
        player.join();
        EXPECT_EQ(played, row.played) << row.script;
    }
    setenv("PATH", savedPath.c_str(), 1);
    unlink(player.c_str());
    rmdir(dir);
}

} // namespace
