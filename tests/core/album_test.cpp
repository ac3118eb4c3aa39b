/*
 * Checks the rules around albums: when one counts as unlocked, which level comes next, how
 * progress turns into a percentage, and how buying, listing and opening albums affect the save or
 * the caller's state. Each test builds its albums through NewAlbum and then sets Progress directly
 * to stand for a player's history. The name test also needs the language package that its fixture
 * provides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/album.h"
#include "core/album_operations.h"
#include "core/game_save.h"
#include "core/level.h"
#include "core_test_fixture.h"

namespace pw {
namespace {

// The defaults give a free, released album, so a test passes a price or release flag just where it
// matters. Levels are numbered from 1, which puts level n at index n - 1.
std::shared_ptr<Album> NewAlbum(const std::string& id, int levels, int price = 0,
                                bool released = true) {
    AlbumData data;
    data.Id = id;
    data.LevelCount = levels;
    data.Price = price;
    data.Released = released;
    auto album = std::make_shared<Album>(data);
    for (int number = 1; number <= levels; ++number) {
        // The level receives a raw pointer back to its album, so the returned shared_ptr has to
        // stay alive while a test follows Level::Album.
        album->Levels.push_back(Level::NewCommonLevel(album.get(), number));
    }
    return album;
}

TEST(AlbumTest, UnlockedNeedsReleaseAndAFreeOrPaidAlbum) {
    EXPECT_TRUE(NewAlbum("Free", 3)->Unlocked());
    EXPECT_FALSE(NewAlbum("Hidden", 3, 0, false)->Unlocked());
    auto paid = NewAlbum("Paid", 3, 200);
    EXPECT_FALSE(paid->Unlocked());
    paid->Progress.Unlocked = true;
    EXPECT_TRUE(paid->Unlocked());
    // Progress.Unlocked records the purchase, but release is required as well, so this paid-for
    // album still counts as locked.
    auto hiddenPaid = NewAlbum("HiddenPaid", 3, 200, false);
    hiddenPaid->Progress.Unlocked = true;
    EXPECT_FALSE(hiddenPaid->Unlocked());
}

TEST(AlbumTest, CompletionAndTheNextLevel) {
    auto album = NewAlbum("Animals", 3);
    EXPECT_EQ(album->CurrentLevelNumber(), 1);
    EXPECT_EQ(album->NextLevel(), album->Levels[0]);
    album->Progress.LevelsCompleted = 2;
    EXPECT_FALSE(album->Completed());
    // Two completed levels make the third one next, at index 2. With all three done no level is
    // left and NextLevel returns null.
    EXPECT_EQ(album->NextLevel(), album->Levels[2]);
    album->Progress.LevelsCompleted = 3;
    EXPECT_TRUE(album->Completed());
    EXPECT_EQ(album->NextLevel(), nullptr);
    EXPECT_EQ(album->Levels[2]->Id, "Animals-3");
    EXPECT_EQ(album->Levels[2]->Album, album.get());
}

struct PercentCase {
    int levels;
    int completed;
    // False becomes a price of 100 with no purchase recorded, which is what locks the album.
    bool unlocked;
    int percents;
};

class CompletedPercentsTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(CompletedPercentsTest, FloorsAndClamps) {
    const PercentCase& c = GetParam();
    auto album = NewAlbum("A", c.levels, c.unlocked ? 0 : 100);
    album->Progress.LevelsCompleted = c.completed;
    EXPECT_EQ(album->GetCompletedPercents(), c.percents);
}

// 10 of 30 is 33.3 and 2 of 3 is 66.7, and both are cut down, not rounded. 45 of 30 would be 150
// and is held at 100. A locked album reports 0 despite its progress, and one without levels gives
// 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletedPercentsTest,
    ::testing::Values(PercentCase{30, 10, true, 33}, PercentCase{30, 30, true, 100},
                      PercentCase{30, 10, false, 0}, PercentCase{3, 2, true, 66},
                      PercentCase{30, 45, true, 100}, PercentCase{0, 0, true, 0}));

TEST(AlbumOperationsTest, UnlockingWithExactlyThePrice) {
    auto album = NewAlbum("Paid", 3, 200);
    GameSave save(0, 200, 0, 0, 0);
    EXPECT_EQ(AlbumOperations::TryUnlockAlbum(album.get(), save), AlbumUnlockStatus::Unlocked);
    EXPECT_EQ(save.Coins, 0);
    EXPECT_TRUE(album->Progress.Unlocked);
    EXPECT_TRUE(album->Unlocked());
    // The balance is 0 by now, yet the status is not NotEnoughCoins: being unlocked already takes
    // precedence over the lack of coins.
    EXPECT_EQ(AlbumOperations::TryUnlockAlbum(album.get(), save), AlbumUnlockStatus::NotUnlockable);
}

TEST(AlbumOperationsTest, OneCoinShortChangesNothing) {
    auto album = NewAlbum("Paid", 3, 200);
    GameSave save(0, 199, 0, 0, 0);
    EXPECT_EQ(AlbumOperations::TryUnlockAlbum(album.get(), save),
              AlbumUnlockStatus::NotEnoughCoins);
    EXPECT_EQ(save.Coins, 199);
    EXPECT_FALSE(album->Progress.Unlocked);
}

TEST(AlbumOperationsTest, UnreleasedAlbumIsNeverSoldOrUnlocked) {
    // 1000 coins would easily cover the price of 200, so the missing release is what causes the
    // refusal. A null album gets the same status.
    auto album = NewAlbum("Soon", 3, 200, false);
    GameSave save(0, 1000, 0, 0, 0);
    EXPECT_EQ(AlbumOperations::TryUnlockAlbum(album.get(), save), AlbumUnlockStatus::NotUnlockable);
    EXPECT_EQ(save.Coins, 1000);
    EXPECT_FALSE(album->Progress.Unlocked);
    EXPECT_FALSE(album->Unlocked());
    EXPECT_EQ(AlbumOperations::TryUnlockAlbum(nullptr, save), AlbumUnlockStatus::NotUnlockable);
}

TEST(AlbumOperationsTest, RecentlyPlayedMostRecentFirst) {
    auto a = NewAlbum("A", 3);
    auto b = NewAlbum("B", 3);
    auto never = NewAlbum("Never", 3);
    DateTime now(2026, 12, 23, 10, 0, 0);
    a->Progress.LastPlayedAt = now.AddHours(-1);
    b->Progress.LastPlayedAt = now;
    // The input order differs from the expected one, so the result has to be sorted by
    // LastPlayedAt. The album without a play time is left out, and the argument 1 does not cap the
    // list at one album.
    AlbumOperations::AlbumList albums{a, never, b};
    EXPECT_EQ(AlbumOperations::GetRecentlyPlayedAlbums(albums, 1),
              (AlbumOperations::AlbumList{b, a}));
    EXPECT_TRUE(AlbumOperations::GetRecentlyPlayedAlbums({never}, 3).empty());
}

TEST(AlbumOperationsTest, OpenAlbumMakesItCurrentAndTellsListeners) {
    auto album = NewAlbum("A", 3);
    std::shared_ptr<Album> current;
    Event<Album*> changed;
    std::vector<Album*> heard;
    changed += [&](Album* a) { heard.push_back(a); };
    AlbumOperations::OpenAlbum(current, album, changed);
    EXPECT_EQ(current, album);
    EXPECT_EQ(heard, std::vector<Album*>{album.get()});
}

class AlbumNameTest : public CoreTest {};

TEST_F(AlbumNameTest, NamesAndTermsUseTheLowerCasedId) {
    auto album = NewAlbum("Animals", 1);
    EXPECT_EQ(album->Name(), "Animals");
    EXPECT_EQ(album->NameTerm(), "albums/animals");
    EXPECT_EQ(album->ShortNameTerm(), "albums/animals-short");
    // An assertion that stops the test, since the German name below means nothing if the switch
    // fails. Name is looked up on each call and so follows the new language.
    ASSERT_TRUE(Package.SetCurrentLanguageCode("de"));
    EXPECT_EQ(album->Name(), "Tiere");
}

}  // namespace
}  // namespace pw
