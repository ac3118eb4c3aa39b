/*
 * Checks how a word is spelled from keyboard tiles. A tile's PutIndex is its position in the word,
 * or -1 while it is off the board, and HintUsed marks it as fixed by a hint, or as removed when it
 * is off the board. The spelled text, the cursor, the solved state and the reset are all worked
 * out from these two fields. Spaces and hyphens hold a position in the word but have no tile, so
 * positions and letter counts differ in words that contain them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/word.h"

namespace pw {
namespace {

// A word whose tiles are its own letters in order, plus any extra letters.
Word MakeWord(std::u32string value, std::u32string letters) {
    std::vector<KeyboardLetter> tiles;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        tiles.emplace_back(letters[i], static_cast<int>(i));
    }
    return Word(std::move(value), std::move(tiles), 0);
}

// Writes the tile directly, without the checks of TryRevealLetter, so a test can also set up
// states such as two tiles in one slot.
void Place(Word& word, int tile, int position, bool hinted = false) {
    word.KeyboardLetters[tile].PutIndex = position;
    word.KeyboardLetters[tile].HintUsed = hinted;
}

TEST(WordTest, IceCreamCountsLettersAndSkipsTheSpace) {
    Word word = MakeWord(U"ICE CREAM", U"ICECREAMX");
    EXPECT_EQ(word.GetWordLengthWithoutSpecialChars(), 8);
    Place(word, 0, 0);
    Place(word, 1, 1);
    Place(word, 2, 2);
    // The space at position 3 is filled in without a tile, while the empty positions after it add
    // nothing.
    EXPECT_EQ(word.GetWordFromPutLetters(), U"ICE ");
    // The space is never the cursor: after ICE the next letter goes to position 4.
    EXPECT_EQ(word.GetCurrentLetterIndex(), 4);
    EXPECT_TRUE(word.CanPutLetters());
}

TEST(WordTest, HyphenIsASeparatorToo) {
    Word word = MakeWord(U"X-RAY", U"XRAY");
    EXPECT_EQ(word.GetWordLengthWithoutSpecialChars(), 4);
    Place(word, 0, 0);
    EXPECT_EQ(word.GetCurrentLetterIndex(), 2);
}

TEST(WordTest, FullButWrongWordIsNotSolvedAndTakesNoMoreLetters) {
    // Tiles I C E C R E A M X; spell ICE CRAEM.
    Word word = MakeWord(U"ICE CREAM", U"ICECREAMX");
    // Indexed by tile. Tile 5, an E, goes to position 7 and tile 6, the A, to position 6, which
    // swaps them. Position 3 is left out because it is the space, and the ninth tile, X, stays off
    // the board.
    int positions[] = {0, 1, 2, 4, 5, 7, 6, 8};
    for (int tile = 0; tile < 8; ++tile)
        Place(word, tile, positions[tile]);
    EXPECT_EQ(word.GetWordFromPutLetters(), U"ICE CRAEM");
    // Eight tiles fill the eight letter positions, so the word is full whether or not it is right.
    EXPECT_FALSE(word.CanPutLetters());
    EXPECT_FALSE(word.IsSolved());
    EXPECT_EQ(word.GetCurrentLetterIndex(), -1);
}

TEST(WordTest, SolvedIgnoresCase) {
    Word word = MakeWord(U"CAT", U"cat");
    for (int i = 0; i < 3; ++i)
        Place(word, i, i);
    EXPECT_TRUE(word.IsSolved());
}

TEST(WordTest, EmptyWordIsSolvedFromTheStart) {
    Word word = MakeWord(U"", U"ABC");
    EXPECT_EQ(word.GetWordLengthWithoutSpecialChars(), 0);
    EXPECT_FALSE(word.CanPutLetters());
    // No letters are needed, so the word counts as both full and correct.
    EXPECT_TRUE(word.IsSolved());
    EXPECT_EQ(word.GetCurrentLetterIndex(), -1);
}

TEST(WordTest, WordWithoutTilesHasNoCursor) {
    Word word(U"CAT", {}, 0);
    EXPECT_TRUE(word.CanPutLetters());
    EXPECT_FALSE(word.IsSolved());
    // Room for letters does not mean there is a cursor. Callers have to handle -1 even when
    // CanPutLetters is true.
    EXPECT_EQ(word.GetCurrentLetterIndex(), -1);
}

TEST(WordTest, CursorFindsGapsAndTheLastPosition) {
    Word word = MakeWord(U"HORSE", U"HORSE");
    Place(word, 0, 0);
    Place(word, 2, 2, true);
    // The cursor is the first open position and not one past the last tile: 0 and 2 are taken, so
    // it is 1. A hinted tile fills its slot like any other.
    EXPECT_EQ(word.GetCurrentLetterIndex(), 1);
    Place(word, 1, 1);
    Place(word, 3, 3);
    EXPECT_EQ(word.GetCurrentLetterIndex(), 4);
}

TEST(WordTest, LaterTileWinsASharedSlot) {
    Word word = MakeWord(U"AB", U"AB");
    Place(word, 0, 0);
    Place(word, 1, 0);
    // Both tiles claim position 0, and the one later in KeyboardLetters is the one spelled.
    EXPECT_EQ(word.GetWordFromPutLetters(), U"B");
}

TEST(WordTest, ResetSendsBackOnlyHandPlacedTiles) {
    Word word = MakeWord(U"HORSE", U"HORSEX");
    Place(word, 0, 0);
    Place(word, 1, 1);
    Place(word, 2, 2, true);
    // Off the board and hinted is the mark of a tile removed by a hint. Reset must keep that mark,
    // or the tile would come back into play.
    Place(word, 5, -1, true);
    word.ResetPutLetters();
    EXPECT_EQ(word.KeyboardLetters[0].PutIndex, -1);
    EXPECT_EQ(word.KeyboardLetters[1].PutIndex, -1);
    EXPECT_EQ(word.KeyboardLetters[2].PutIndex, 2);
    EXPECT_TRUE(word.KeyboardLetters[5].RemovedByHint());
}

TEST(WordTest, ResetLeavesASolvedWordAlone) {
    Word word = MakeWord(U"CAT", U"CAT");
    for (int i = 0; i < 3; ++i)
        Place(word, i, i);
    // The tiles were placed by hand and would be sent back if the word were not already solved.
    word.ResetPutLetters();
    EXPECT_TRUE(word.IsSolved());
    EXPECT_EQ(word.KeyboardLetters[2].PutIndex, 2);
}

// One reveal attempt: the tile to use, the position in the word to put it on, and whether that
// should work.
struct RevealCase {
    int letterIndex;
    int putIndex;
    bool succeeds;
};

class TryRevealLetterTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(TryRevealLetterTest, FixesOnlyAMatchingTileOnARealPosition) {
    // The tiles are T, C, A and X, in another order than the word, so tile and position indexes
    // cannot be confused: T is tile 0 but belongs on position 2.
    Word word = MakeWord(U"CAT", U"TCAX");
    const RevealCase& c = GetParam();
    EXPECT_EQ(word.TryRevealLetter(c.letterIndex, c.putIndex), c.succeeds);
    for (int i = 0; i < 4; ++i) {
        const auto& tile = word.KeyboardLetters[i];
        // A refused attempt must leave all four tiles untouched, and a successful one may change
        // only its own tile.
        bool revealed = c.succeeds && i == c.letterIndex;
        EXPECT_EQ(tile.HintUsed, revealed);
        EXPECT_EQ(tile.PutIndex, revealed ? c.putIndex : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TryRevealLetterTest,
                         ::testing::Values(RevealCase{0, 2, true},    // T onto T
                                           RevealCase{1, 0, true},    // C onto C
                                           RevealCase{1, -1, false},  // before the word
                                           RevealCase{0, 3, false},   // the word's length
                                           RevealCase{3, 1, false},   // X is not A
                                           RevealCase{4, 0, false},   // no such tile
                                           RevealCase{-1, 0, false}));

TEST(WordTest, RevealMovesATileButDisplacesNone) {
    Word word = MakeWord(U"AA", U"AA");
    Place(word, 0, 1);
    ASSERT_TRUE(word.TryRevealLetter(0, 0));
    EXPECT_EQ(word.KeyboardLetters[0].PutIndex, 0);
    Place(word, 1, 1);
    // Tile 1 already sits on position 1 and stays there, so both tiles now share the slot. A
    // caller that wants it free has to send the old tile back itself.
    ASSERT_TRUE(word.TryRevealLetter(0, 1));
    EXPECT_EQ(word.KeyboardLetters[1].PutIndex, 1);
}

TEST(WordTest, MarkAllLettersHintedFreezesTilesOnTheBoard) {
    Word word = MakeWord(U"CAT", U"CATX");
    Place(word, 0, 0);
    Place(word, 1, 1);
    // Tiles still off the board must not be marked, since HintUsed with a PutIndex of -1 would
    // read as removed by a hint.
    word.MarkAllLettersHinted();
    EXPECT_TRUE(word.KeyboardLetters[0].HintUsed);
    EXPECT_TRUE(word.KeyboardLetters[1].HintUsed);
    EXPECT_FALSE(word.KeyboardLetters[2].HintUsed);
    EXPECT_FALSE(word.KeyboardLetters[3].HintUsed);
}

TEST(KeyboardLetterTest, RemovedByHintNeedsBothFlags) {
    KeyboardLetter tile(U'A', 3);
    EXPECT_EQ(tile.UIIndex, 3);
    EXPECT_FALSE(tile.RemovedByHint());
    tile.HintUsed = true;
    EXPECT_TRUE(tile.RemovedByHint());
    tile.PutIndex = 0;
    EXPECT_FALSE(tile.RemovedByHint());
    tile.HintUsed = false;
    tile.PutIndex = -1;
    EXPECT_FALSE(tile.RemovedByHint());
}

}  // namespace
}  // namespace pw
