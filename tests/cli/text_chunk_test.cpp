/*
 * Checks that text put piece by piece through a TextChunk reaches its target string complete and
 * in order. Each case is run through a TextChunk and through expectedOf, which appends the same
 * pieces to a plain string, and both results must match. A second test writes to the target
 * directly between two puts.
 */
#include "cli/text_chunk.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A piece of a line: a text, or a number when text is empty.
struct Piece {
    std::string text;
    long number = 0;
};

struct ChunkCase {
    const char* name;
    std::string before; // what the string held already
    std::vector<Piece> pieces;
};

std::string expectedOf(const ChunkCase& c) {
    std::string expected = c.before;
    for (const Piece& piece : c.pieces)
        expected += piece.text.empty() ? std::to_string(piece.number) : piece.text;
    return expected;
}

TEST(TextChunk, GivesEveryPieceInOrder) {
    // Filler for the cases that cross the end: 1020 characters and the 7 of "bcdefgh" make 1027,
    // while the long negative number adds 20 and makes 1040.
    const std::string almostFull(1020, 'a');
    const ChunkCase cases[] = {
        {"short pieces", "{", {{"\"key\":"}, {"", 42}, {","}, {"", -7}}},
        {"a piece that ends the array exactly", "", {{std::string(1023, 'b')}, {"c"}, {"d"}}},
        {"a piece across the end of the array", "", {{almostFull}, {"bcdefgh"}, {"ijk"}}},
        {"a number across the end of the array", "", {{almostFull}, {"", -9223372036854775807L}}},
        {"a piece longer than the array", "x", {{"y"}, {std::string(3000, 'z')}, {"w"}}},
        {"many arrays", "", std::vector<Piece>(50, Piece{std::string(100, 'q')})},
    };
    for (const ChunkCase& c : cases) {
        std::string out = c.before;
        {
            // The block destroys line before out is compared, because pieces may still wait in it
            // until then.
            TextChunk line(out);
            for (const Piece& piece : c.pieces) {
                if (piece.text.empty())
                    line.putNumber(piece.number);
                else if (piece.text.size() == 1)
                    line.put(piece.text[0]);
                else
                    line.put(piece.text);
            }
        }
        EXPECT_EQ(out, expectedOf(c)) << c.name;
    }
}

TEST(TextChunk, FlushedGivesTheStringWithEverythingPutSoFar) {
    std::string out;
    {
        TextChunk line(out);
        line.put("{\"a\":");
        // The key must already be in out when the value is appended here, and the closing brace
        // must land after it.
        line.flushed() += "\"written directly\"";
        line.put('}');
    }
    EXPECT_EQ(out, "{\"a\":\"written directly\"}");
}

} // namespace
