/*
 * Runs the hint processor on tiny hand-built levels and checks what a hint does to the tiles, the
 * coins, the statistics and the saved entries. A test calls MakeLevel first, because TheLevel is
 * null until then, and may then place tiles by writing PutIndex, where -1 means a tile is not on
 * the word. Use packs the fixture's settings, save, statistics and level into a context, so the
 * effects of a hint can be read back from those same members. The random generator is shared state
 * and is seeded before a test starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/economy_events.h"
#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/hint_processor.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/remove_letter_hint.h"
#include "core/reveal_letter_hint.h"
#include "core/reveal_word_hint.h"
#include "core/statistics.h"
#include "platform/engine/random.h"
#include "platform/services/culture.h"
#include "support/log_capture.h"

namespace pw {
namespace {

// One price for the three hint types, so a paid hint takes a save from 100 coins to 80 whichever
// type is used.
constexpr int kPrice = 20;

// A level with the given words and letter sets, its first word selected, and a fresh save.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random picks repeat from run to run.
        Random::Seed(7);
        // The order matters: RevealLetter becomes HintData[0], the entry that
        // PriceIsReadOnceAndKept changes by index.
        for (HintType type :
             {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord}) {
            HintData data;
            data.HintType = type;
            data.Price = kPrice;
            Settings.HintData.push_back(data);
        }
        Settings.CommonLevelStarPositions = {0.3f, 0.6f};
    }

    // Replaces the previous level, so a reference taken from Selected() earlier is dangling
    // afterwards. NewProgress comes after Initialize because the word saves are made from the
    // words, and SavedEntries needs those saves. The first word is selected because hints act on
    // the selected word; the check keeps a level without words from being indexed.
    void MakeLevel(std::vector<LevelDataItem> items) {
        TheLevel = std::make_unique<Level>();
        TheLevel->Id = "Test-1";
        TheLevel->Number = 1;
        TheLevel->Initialize(Settings, LevelData{std::move(items)}, Culture::Invariant());
        TheLevel->NewProgress();
        if (!TheLevel->Words.empty()) TheLevel->Words[0].IsSelected = true;
    }

    // Dereferences without a check, so it must not be called once the word has been deselected.
    Word& Selected() { return *TheLevel->GetSelectedWord(); }

    HintUseResult Use(HintType type) {
        HintContext context{Settings, Save, Stats, TheLevel.get()};
        return Processor.UseHint(type, context);
    }

    // Returns a copy: later hints do not show up in a list already fetched.
    std::vector<RevealedLetterSave> SavedEntries() {
        return TheLevel->GetWordSave(Selected().Index)->RevealedKeyboardLetters;
    }

    GameSettings Settings;
    // The second number is the coins and the last three are the free hints by type. With no free
    // hints here, a hint must be paid for unless a test sets up another save.
    GameSave Save{0, 100, 0, 0, 0};
    Statistics Stats;
    HintProcessor Processor;
    std::unique_ptr<Level> TheLevel;
};

// One row: what the player owns before a hint, and the status, free hints and coins expected after
// it. coinsWasted is the amount paid, so it stays 0 when a free hint covers the use or the use is
// refused.
struct PaymentCase {
    int freeHints;
    int coins;
    HintUseStatus status;
    int freeAfter;
    int coinsAfter;
    int coinsWasted;
};

class HintPaymentTest : public HintTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(HintPaymentTest, UsesAFreeHintBeforeCoins) {
    const PaymentCase& c = GetParam();
    for (HintType type : {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord}) {
        // CAT with tiles T A C X has open positions and one surplus tile, so each of the three
        // hints has something to do and payment alone decides the result. The level, save and
        // statistics are rebuilt for each type so that one use cannot affect the next.
        MakeLevel({{U"CAT", U"TACX"}});
        Save = GameSave(0, c.coins, c.freeHints, c.freeHints, c.freeHints);
        Stats = {};
        HintUseResult result = Use(type);
        SCOPED_TRACE(std::string(HintTypeName(type)));
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(Save.GetHintAmount(type), c.freeAfter);
        EXPECT_EQ(Save.Coins, c.coinsAfter);
        EXPECT_EQ(result.CoinsWasted, c.coinsWasted);
        EXPECT_EQ(Stats.HintsUsed, c.status == HintUseStatus::Used ? 1 : 0);
    }
}

// The rows sit on the edges of the price: 19 coins are refused and stay 19, exactly 20 are enough
// and leave 0. With two free hints and 20 coins, one free hint goes and the coins stay at 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintPaymentTest,
    ::testing::Values(PaymentCase{1, 0, HintUseStatus::Used, 0, 0, 0},
                      PaymentCase{0, kPrice - 1, HintUseStatus::NotEnoughCoins, 0, kPrice - 1, 0},
                      PaymentCase{0, kPrice, HintUseStatus::Used, 0, 0, kPrice},
                      PaymentCase{2, kPrice, HintUseStatus::Used, 1, kPrice, 0}));

TEST_F(HintTest, AFreeHintThenNotEnoughCoinsChangesNothing) {
    MakeLevel({{U"HORSE", U"HORSEXY"}});
    Save = GameSave(0, 5, 1, 0, 0);
    ASSERT_EQ(Use(HintType::RevealLetter).Status, HintUseStatus::Used);
    // Tile 5 is the X. A refused hint must not send loose tiles back, so it has to remain on
    // position 1 after the second call.
    Selected().KeyboardLetters[5].PutIndex = 1;  // a hand-placed tile
    HintUseResult second = Use(HintType::RevealLetter);
    // The free hint is gone and 5 coins do not cover the price of 20.
    EXPECT_EQ(second.Status, HintUseStatus::NotEnoughCoins);
    EXPECT_EQ(Save.Coins, 5);
    EXPECT_EQ(Selected().KeyboardLetters[5].PutIndex, 1);
    EXPECT_EQ(Stats.HintsUsed, 1);
}

TEST_F(HintTest, PayingWithCoinsNotifiesTheBalance) {
    MakeLevel({{U"CAT", U"TAC"}});
    std::vector<std::optional<int>> heard;
    auto token = EconomyEvents::OnCoinsChanged +=
        [&](std::optional<int> coins) { heard.push_back(coins); };
    Use(HintType::RevealLetter);
    // The event outlives this test while the handler refers to the local vector, so it must be
    // removed before the function returns.
    EconomyEvents::OnCoinsChanged -= token;
    // One notification is expected, carrying the new balance of 80 and not the 20 that were spent.
    EXPECT_EQ(heard, (std::vector<std::optional<int>>{100 - kPrice}));
}

TEST_F(HintTest, NothingToActOnIsNotUsedAndFree) {
    MakeLevel({{U"CAT", U"TAC"}});
    // Tiles T A C go to positions 2, 1 and 0, which spells CAT. A solved word leaves neither
    // reveal hint a position to fill.
    Selected().KeyboardLetters[2].PutIndex = 0;
    Selected().KeyboardLetters[1].PutIndex = 1;
    Selected().KeyboardLetters[0].PutIndex = 2;
    ASSERT_TRUE(Selected().IsSolved());
    EXPECT_EQ(Use(HintType::RevealLetter).Status, HintUseStatus::NotUsed);
    EXPECT_EQ(Use(HintType::RevealWord).Status, HintUseStatus::NotUsed);
    // From here no word is selected, which must give the same answer as a solved word; the null
    // level below is the third such case.
    Selected().IsSelected = false;
    EXPECT_EQ(Use(HintType::RevealLetter).Status, HintUseStatus::NotUsed);
    HintContext noLevel{Settings, Save, Stats, nullptr};
    EXPECT_EQ(Processor.UseHint(HintType::RevealWord, noLevel).Status, HintUseStatus::NotUsed);
    EXPECT_EQ(Save.Coins, 100);
    EXPECT_EQ(Stats.HintsUsed, 0);
}

TEST_F(HintTest, RevealLetterOnAFullWrongWordSendsTilesBackFirst) {
    MakeLevel({{U"CAT", U"TAC"}});
    Word& word = Selected();  // tiles T A C spelled in order: TAC
    for (int i = 0; i < 3; ++i)
        word.KeyboardLetters[i].PutIndex = i;
    // The word is full but wrong, so no position is open until the hint has cleared the loose
    // tiles.
    ASSERT_FALSE(word.CanPutLetters());
    ASSERT_FALSE(word.IsSolved());
    HintUseResult result = Use(HintType::RevealLetter);
    ASSERT_EQ(result.Status, HintUseStatus::Used);
    // Just one tile may end up fixed, at the position the result reports and with the letter the
    // word has there. The other two must be back at -1.
    int fixed = 0;
    for (const auto& tile : word.KeyboardLetters) {
        if (tile.HintUsed) {
            ++fixed;
            EXPECT_EQ(tile.PutIndex, result.PutLetterIndex);
            EXPECT_EQ(tile.Index, result.KeyboardLetterIndex);
            EXPECT_EQ(tile.Value, word.Value[tile.PutIndex]);
        } else {
            EXPECT_EQ(tile.PutIndex, -1);
        }
    }
    EXPECT_EQ(fixed, 1);
    // The saved entry pairs the tile's index with its position. Tiles that were merely sent back
    // leave no entry.
    auto saved = SavedEntries();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Index, result.KeyboardLetterIndex);
    EXPECT_EQ(saved[0].PutIndex, result.PutLetterIndex);
}

TEST_F(HintTest, RevealLetterNeverTargetsSeparatorsOrFixedPositions) {
    MakeLevel({{U"ICE CREAM", U"ICECREAMQ"}});
    // Eight reveals cost 160, more than the 100 coins a fresh save holds.
    Save.Coins = 1000;
    std::set<int> revealed;
    for (int i = 0; i < 8; ++i) {
        HintUseResult result = Use(HintType::RevealLetter);
        ASSERT_EQ(result.Status, HintUseStatus::Used);
        // Position 3 is the space in ICE CREAM, which no tile can fill. That leaves eight
        // positions for eight reveals, and the insert below fails if one is revealed twice.
        EXPECT_NE(result.PutLetterIndex, 3);
        EXPECT_TRUE(revealed.insert(result.PutLetterIndex).second);
    }
    EXPECT_FALSE(Selected().CanPutLetters());
    EXPECT_TRUE(Selected().IsSolved());
    // Q is still unplaced, but without an open position the hint has no target and is refused.
    EXPECT_EQ(Use(HintType::RevealLetter).Status, HintUseStatus::NotUsed);
}

TEST_F(HintTest, RevealLetterWithAMissingLetterWarnsAndCostsNothing) {
    MakeLevel({{U"AB", U"XY"}});
    // The capture has to exist before the hint runs in order to hear its warning.
    LogCapture log;
    EXPECT_EQ(Use(HintType::RevealLetter).Status, HintUseStatus::NotUsed);
    EXPECT_TRUE(log.HasWarning("Unable to find letter to be revealed for word: AB"));
    EXPECT_EQ(Save.Coins, 100);
}

TEST_F(HintTest, RemoveLetterNeedsASurplusTile) {
    // Three tiles for three letters: removing one would make the word unsolvable.
    MakeLevel({{U"CAT", U"TAC"}});
    EXPECT_FALSE(Processor.CanUseHint(HintType::RemoveLetter, TheLevel.get()));
    EXPECT_EQ(Use(HintType::RemoveLetter).Status, HintUseStatus::NotUsed);
    EXPECT_EQ(Save.Coins, 100);
}

TEST_F(HintTest, RemoveLetterTakesTheOnlySurplusTile) {
    MakeLevel({{U"CAT", U"TACX"}});
    ASSERT_TRUE(Processor.CanUseHint(HintType::RemoveLetter, TheLevel.get()));
    HintUseResult result = Use(HintType::RemoveLetter);
    ASSERT_EQ(result.Status, HintUseStatus::Used);
    EXPECT_EQ(result.KeyboardLetterIndex, 3);
    EXPECT_TRUE(Selected().KeyboardLetters[3].RemovedByHint());
    auto saved = SavedEntries();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Index, 3);
    // A saved position of -1 marks a removed tile, while 0 or more marks a fixed one.
    EXPECT_EQ(saved[0].PutIndex, -1);
    // The removed tile no longer counts: nothing is surplus any more.
    EXPECT_FALSE(Processor.CanUseHint(HintType::RemoveLetter, TheLevel.get()));
}

TEST_F(HintTest, RemoveLetterPicksEitherOfTwoEqualTiles) {
    std::set<int> removed;
    // BE needs one of the two E tiles, 0 or 2, so either may go. Forty seeds give both picks a
    // chance to turn up. Coins are reset in the loop because 100 would pay for just five rounds,
    // and seeding after MakeLevel ties the pick to the seed alone.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        MakeLevel({{U"BE", U"EBE"}});
        Save.Coins = 100;
        Random::Seed(seed);
        HintUseResult result = Use(HintType::RemoveLetter);
        ASSERT_EQ(result.Status, HintUseStatus::Used);
        EXPECT_NE(result.KeyboardLetterIndex, 1);  // the B is always needed
        removed.insert(result.KeyboardLetterIndex);
    }
    EXPECT_EQ(removed, (std::set<int>{0, 2}));
}

TEST_F(HintTest, RemoveLetterKeepsTilesNeededAroundFixedOnes) {
    MakeLevel({{U"TOOT", U"TOTOOX"}});
    // The arguments are tile, then position. The fixed O covers one of the two that TOOT needs, so
    // of the free tiles T T O O X one O and the X can go.
    ASSERT_TRUE(Selected().TryRevealLetter(1, 1));  // an O fixed on position 1
    std::set<int> removed;
    for (int i = 0; i < 2; ++i) {
        HintUseResult result = Use(HintType::RemoveLetter);
        ASSERT_EQ(result.Status, HintUseStatus::Used);
        removed.insert(result.KeyboardLetterIndex);
    }
    // One O and the X are surplus; T T and one free O are still needed.
    EXPECT_TRUE(removed.count(5));
    EXPECT_EQ(Use(HintType::RemoveLetter).Status, HintUseStatus::NotUsed);
    // Solving the word afterwards proves that neither removal took a needed tile.
    HintUseResult word = Use(HintType::RevealWord);
    EXPECT_EQ(word.Status, HintUseStatus::Used);
    EXPECT_TRUE(Selected().IsSolved());
}

TEST_F(HintTest, RevealWordFillsOnlyTheOpenPositions) {
    MakeLevel({{U"HORSE", U"EHSROX"}});
    Word& word = Selected();                  // tiles E H S R O X
    ASSERT_TRUE(word.TryRevealLetter(1, 0));  // H on 0
    ASSERT_TRUE(word.TryRevealLetter(0, 4));  // E on 4
    word.KeyboardLetters[5].PutIndex = 2;     // X placed by hand on 2
    HintUseResult result = Use(HintType::RevealWord);
    ASSERT_EQ(result.Status, HintUseStatus::Used);
    EXPECT_EQ(word.KeyboardLetters[1].PutIndex, 0);
    EXPECT_EQ(word.KeyboardLetters[0].PutIndex, 4);
    // The X must leave position 2 so that the R can go there; tiles fixed earlier stay where they
    // are.
    EXPECT_EQ(word.KeyboardLetters[5].PutIndex, -1);
    EXPECT_TRUE(word.IsSolved());
    // H and E were fixed on the word directly, which writes no saved entry, so just the three
    // letters placed by the hint are recorded.
    EXPECT_EQ(SavedEntries().size(), 3u);  // O, R, S
}

TEST_F(HintTest, RevealWordLeavesPositionsWhoseLetterIsMissing) {
    MakeLevel({{U"ICE CREAM", U"ICECREA"}});
    HintUseResult result = Use(HintType::RevealWord);
    EXPECT_EQ(result.Status, HintUseStatus::Used);
    // The tiles lack an M, so position 8 stays open while the rest is filled. A partial reveal
    // still counts as used and costs the full price.
    EXPECT_EQ(Selected().GetWordFromPutLetters(), U"ICE CREA");
    EXPECT_FALSE(Selected().IsSolved());
    EXPECT_EQ(Save.Coins, 100 - kPrice);
}

TEST_F(HintTest, HintsActOnTheSelectedWordOnly) {
    MakeLevel({{U"CAT", U"TAC"}, {U"DOG", U"GOD"}});
    // MakeLevel selected word 0, so it is deselected first to leave a single selected word.
    TheLevel->Words[0].IsSelected = false;
    TheLevel->Words[1].IsSelected = true;
    Use(HintType::RevealWord);
    EXPECT_TRUE(TheLevel->Words[1].IsSolved());
    for (const auto& tile : TheLevel->Words[0].KeyboardLetters)
        EXPECT_EQ(tile.PutIndex, -1);
}

TEST_F(HintTest, ShuffleHasNoHintObject) {
    MakeLevel({{U"CAT", U"TAC"}});
    LogCapture log;
    EXPECT_EQ(Use(HintType::Shuffle).Status, HintUseStatus::NotUsed);
    EXPECT_FALSE(Processor.CanUseHint(HintType::Shuffle, TheLevel.get()));
    // Both the use and the query look for the missing hint, and each logs its own error.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Hint with type Shuffle is not implemented or defined!");
}

TEST_F(HintTest, CanUseHintNeedsALevelAndASelectedWord) {
    MakeLevel({{U"CAT", U"TACX"}});
    // CanUseHint is given neither save nor settings, so it tells whether a hint could act and not
    // whether the player can pay for it.
    EXPECT_TRUE(Processor.CanUseHint(HintType::RevealLetter, TheLevel.get()));
    EXPECT_FALSE(Processor.CanUseHint(HintType::RevealLetter, nullptr));
    Selected().IsSelected = false;
    EXPECT_FALSE(Processor.CanUseHint(HintType::RevealWord, TheLevel.get()));
}

TEST_F(HintTest, PriceIsReadOnceAndKept) {
    MakeLevel({{U"CAT", U"TAC"}});
    RevealLetterHint hint;
    EXPECT_EQ(hint.Price(Settings), kPrice);
    // The hint object keeps the price from its first read, so a later change of the settings
    // reaches new objects but not this one.
    Settings.HintData[0].Price = 1;
    EXPECT_EQ(hint.Price(Settings), kPrice);
    RevealLetterHint fresh;
    EXPECT_EQ(fresh.Price(Settings), 1);
}

}  // namespace
}  // namespace pw
