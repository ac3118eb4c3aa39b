/*
 * Checks how the word board places, colours, animates and reacts to taps on its letter cells, by
 * building a real board under a canvas and running frames of a test app. A fixture test builds a
 * Level with MakeLevel, fills it with Put or Solve, then calls Show, which hands it to the game
 * controller and the board. Cells are numbered through all words in order, separators included, so
 * a word's first cell equals the total length of the words before it. Tests that change tiles
 * later do so on the shared Level and call UpdateRender to refresh the cells. The last test draws
 * board and keyboard into pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/album_data.h"
#include "core/board_letter_theme.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "gameplay_ui/board_letter_item.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/services/paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace pw {
namespace {

// A level of the given words; each word's tiles are its letters (separators left
// out) followed by `extra`.
std::shared_ptr<Level> MakeLevel(const std::vector<std::u32string>& words,
                                 const std::u32string& extra = U"") {
    auto level = std::make_shared<Level>();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::vector<KeyboardLetter> tiles;
        // Tiles are numbered without gaps, because a separator adds none: T-REX with the extra
        // letters KOW gives T, R, E, X as 0 to 3 and K, O, W as 4 to 6.
        for (char32_t c : words[i] + extra) {
            if (!GameSettings::IsSpecialChar(c))
                tiles.emplace_back(c, static_cast<int>(tiles.size()));
        }
        // The word itself keeps its separators, so a position in it can differ from a tile number:
        // in T-REX the R is tile 1 but stands at position 2.
        level->Words.emplace_back(words[i], std::move(tiles), static_cast<int>(i));
    }
    // The tests on selected colours rely on the first word being selected from the start. The
    // check for an empty list is needed because front() requires an element.
    if (!level->Words.empty()) level->Words.front().IsSelected = true;
    return level;
}

// Puts the word's tile showing `letter` (the first free one) on `position`.
KeyboardLetter& Put(Word& word, char32_t letter, int position, bool hinted = false) {
    // A tile is free while its PutIndex is negative and no hint has used it. Skipping the others
    // gives a repeated letter a fresh tile each time, as with the two E's of ICE CREAM. The
    // returned reference points into the word's own list, so a test can take the tile back through
    // it later.
    for (KeyboardLetter& tile : word.KeyboardLetters) {
        if (tile.Value != letter || tile.PutIndex >= 0 || tile.HintUsed) continue;
        tile.PutIndex = position;
        tile.HintUsed = hinted;
        return tile;
    }
    // Stops the test when its set-up asks for a letter the word lacks or has used up.
    throw std::runtime_error("no free tile");
}

// Compares channel by channel with a tolerance, for colours that an animation has blended, where
// exact equality could fail on rounding.
void ExpectNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// Puts a matching tile on each letter position and marks it as hinted; separators are passed over
// because they have no tile. The word needs enough free tiles beforehand, otherwise Put throws.
void Solve(Word& word) {
    for (std::size_t j = 0; j < word.Value.size(); ++j) {
        if (!GameSettings::IsSpecialChar(word.Value[j]))
            Put(word, word.Value[j], static_cast<int>(j), true);
    }
}

// A board under a root canvas, next to a game controller whose start-up never runs
// (the test hands it its level).
class WordBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(Data.Path());
        App.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        Game = &GameObject::Create("Game").AddComponent<GameController>();
        Game->SetEnabled(false);
        // Animated tests run with no UIController in the scene. A still test adds one just to turn
        // animations off, and does so before the board is built.
        if (!AnimationsOn) {
            GameObject::Create("Effects").AddComponent<UIController>().SetAnimations(false);
        }
        Board = &BuildWordBoard(canvas.Owner());
    }
    void TearDown() override { Paths::SetPersistentDataPath(""); }

    // The controller needs the level too, because taps on cells go through it. Initialize comes
    // before UpdateRender so that the cells are refreshed for this level and not for the previous
    // one; Appear(false) then shows them at once instead of column by column.
    void Show(const std::shared_ptr<Level>& level) {
        Game->RestoreCurrentLevel(level);
        Board->Initialize(level);
        Board->UpdateRender();
        Board->Appear(false);
    }
    // For RED and CAR, cell 4 is position 1 of the second word, after the three cells of RED. A
    // number past the last cell makes at() throw.
    BoardLetterItem& Cell(int k) const {
        return *Board->BoardLetterItems().at(static_cast<std::size_t>(k));
    }
    static Vector2 Place(const BoardLetterItem& cell) { return cell.Rect->AnchoredPosition(); }
    // The start colour is enough to tell the gradients apart; tests that care about the end colour
    // read it directly.
    static Color Gradient(const BoardLetterItem& cell) { return cell.BackgroundGradient->Start; }
    static bool Shown(const BoardLetterItem& cell) { return cell.Owner().ActiveSelf(); }

    bool AnimationsOn = true;
    // Declared before App, so it is destroyed after it and the temporary folder outlasts the app.
    TempDir Data;
    TestApp App;
    // SetUp fills in both pointers. They refer to components attached to scene objects, so the
    // fixture deletes neither.
    GameController* Game = nullptr;
    WordBoard* Board = nullptr;
    BoardLetterTheme Theme;
};

// The same board on a device that runs without animations.
class StillWordBoardTest : public WordBoardTest {
protected:
    // Set in the constructor because the test framework calls SetUp, which reads the flag, only
    // after construction.
    StillWordBoardTest() { AnimationsOn = false; }
};

// The height decides the cell size here: (300 - 20 - 20 - 10) / 2 = 125. The width would allow
// (1000 - 20 - 20 - 2 * 10) / 3, about 313, and the cap is 150.
TEST_F(WordBoardTest, LaysOutTheWorkedExampleExactly) {
    Board->Padding = {20.0f, 20.0f, 20.0f, 20.0f};
    Board->SpacingX = 10.0f;
    Board->SpacingY = 10.0f;
    Board->MaxLetterSize = 150.0f;
    Board->Container->PreferredSize.x = 1000.0f;
    // Maps a number of words to a board height. This and the sizes above are set before Show, so
    // that its layout uses them.
    Board->SetWordBoardSizes({{2, 300.0f}});
    auto level = MakeLevel({U"RED", U"CAR"});
    Show(level);

    EXPECT_FLOAT_EQ(Board->Container->PreferredSize.y, 300.0f);
    EXPECT_FLOAT_EQ(Board->Owner().GetRectTransform()->Size().y, 300.0f);
    EXPECT_FLOAT_EQ(Board->CalculateLetterSize(*level), 125.0f);
    // One step is a cell plus its gap, 125 + 10 = 135. Three columns centred on 0 stand at -135, 0
    // and 135; two rows stand half a step either side, with the first word on top.
    const float xs[] = {-135.0f, 0.0f, 135.0f};
    const float ys[] = {67.5f, -67.5f};
    ASSERT_EQ(Board->BoardLetterItems().size(), 6u);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(Place(Cell(k)).x, xs[k % 3]);
        EXPECT_FLOAT_EQ(Place(Cell(k)).y, ys[k / 3]);
        EXPECT_EQ(Cell(k).Rect->Size(), Vector2(125.0f, 125.0f));
        EXPECT_EQ(Cell(k).LetterText->FontSize, 80);
        EXPECT_EQ(Cell(k).Word, &level->Words[static_cast<std::size_t>(k / 3)]);
        EXPECT_EQ(Cell(k).Index, k % 3);
        EXPECT_TRUE(Shown(Cell(k)));
    }
    // The number in the object's name runs on across words, and the tapping test builds its paths
    // from it.
    EXPECT_EQ(Cell(4).Owner().Name(), "Letter4");
}

TEST_F(WordBoardTest, TheLongestWordSizesEveryRowAndShortRowsAreCentred) {
    Board->SetWordBoardSizes({{1, 200.0f}});
    // CAT takes cells 0 to 2, ELEPHANT 3 to 10 and OX 11 to 12.
    auto level = MakeLevel({U"CAT", U"ELEPHANT", U"OX"});
    Show(level);
    EXPECT_FLOAT_EQ(Board->GetBoardHeight(3), 150.0f);  // no entry for three words
    EXPECT_FLOAT_EQ(Board->Container->PreferredSize.y, 150.0f);

    float d = Board->CalculateLetterSize(*level);
    float width = Board->Owner().GetRectTransform()->Size().x;
    // Eight letters have seven gaps between them, and three rows have two. The smallest of the
    // width limit, the height limit and the cap wins, so that the longest word and all the rows
    // fit.
    float byWidth = (width - Board->Padding.Left - Board->Padding.Right - Board->SpacingX * 7) / 8;
    float byHeight =
        (150.0f - Board->Padding.Top - Board->Padding.Bottom - Board->SpacingY * 2) / 3;
    EXPECT_FLOAT_EQ(d, std::min({byWidth, byHeight, Board->MaxLetterSize}));
    for (const BoardLetterItem* cell : Board->BoardLetterItems())
        EXPECT_FLOAT_EQ(cell->Rect->Size().x, d);
    // CAT: the middle cell on the centre line, the outer ones one step either side.
    EXPECT_NEAR(Place(Cell(1)).x, 0.0f, 1e-3f);
    EXPECT_NEAR(Place(Cell(0)).x, -(d + Board->SpacingX), 1e-3f);
    // OX (cells 11, 12) straddles the centre.
    EXPECT_NEAR(Place(Cell(11)).x, -Place(Cell(12)).x, 1e-3f);
    // The y axis points up, so an earlier word has the larger value.
    EXPECT_GT(Place(Cell(0)).y, Place(Cell(3)).y);
    EXPECT_GT(Place(Cell(3)).y, Place(Cell(11)).y);
}

// The first level needs 8 + 5 = 13 cells, the second only 3. The ten spare cells must drop their
// Word, because it points into the words of the earlier level, which may no longer exist.
TEST_F(WordBoardTest, SpareCellsFromABiggerLevelStayHiddenAndForgetIt) {
    Show(MakeLevel({U"ELEPHANT", U"ZEBRA"}));
    ASSERT_EQ(Board->BoardLetterItems().size(), 13u);
    Show(MakeLevel({U"CAT"}));
    EXPECT_EQ(Board->BoardLetterItems().size(), 13u);  // never shrunk
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Shown(Cell(k)), k < 3);
        EXPECT_EQ(Cell(k).IsActive, k < 3);
        if (k >= 3) {
            EXPECT_EQ(Cell(k).Word, nullptr);
        }
    }
    // The new level has a single word, so a second one must not be found among the leftover cells.
    EXPECT_EQ(Board->GetLetter(1, 0), nullptr);
}

TEST_F(WordBoardTest, ASpaceLeavesAOneCellGapAndAHyphenShowsFromTheStart) {
    auto level = MakeLevel({U"ICE CREAM", U"T-REX"});
    Show(level);
    float d = Cell(0).Rect->Size().x;
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Shown(Cell(k)), k != 3);
        EXPECT_EQ(Cell(k).IsActive, k != 3);
    }
    // The space still occupies cell 3, hidden and inactive, so the C in cell 4 stands two steps
    // from the E in cell 2 rather than one.
    EXPECT_FLOAT_EQ(Place(Cell(4)).x - Place(Cell(2)).x, 2.0f * (d + Board->SpacingX));

    // ICE CREAM takes cells 0 to 8, so T-REX starts at 9 and its hyphen is cell 10.
    BoardLetterItem& hyphen = Cell(9 + 1);
    EXPECT_EQ(hyphen.LetterText->GetText(), "-");
    EXPECT_EQ(Gradient(hyphen), Theme.CommonGradient.StartColor);  // T-REX not selected
    EXPECT_EQ(Gradient(Cell(9)), Theme.CommonGradient.StartColor);

    // The selection is changed directly on the level, so the cells follow only after UpdateRender.
    // The hyphen then takes the hinted colours, while the empty T cell beside it takes the
    // selected ones.
    level->Words[0].IsSelected = false;
    level->Words[1].IsSelected = true;
    Board->UpdateRender();
    EXPECT_EQ(hyphen.LetterText->GetText(), "-");
    EXPECT_EQ(Gradient(hyphen), Theme.HintedGradient.StartColor);
    EXPECT_EQ(hyphen.BackgroundGradient->End, Theme.HintedGradient.EndColor);
    EXPECT_EQ(Gradient(Cell(9)), Theme.SelectedGradient.StartColor);
    // The cursor skips the hyphen: T, then R.
    Put(level->Words[1], U'T', 0);
    Board->UpdateRender();
    EXPECT_FALSE(hyphen.CurrentLetterIcon->ActiveSelf());
    EXPECT_TRUE(Cell(11).CurrentLetterIcon->ActiveSelf());
}

TEST_F(WordBoardTest, ColoursFollowTheWordsStateAndTheCursorMarksTheNextFreeCell) {
    // TEA takes cells 0 to 2, CAT 3 to 5 and DOG 6 to 8.
    auto level = MakeLevel({U"TEA", U"CAT", U"DOG"});
    Put(level->Words[0], U'T', 0, true);  // revealed by a hint
    Put(level->Words[0], U'A', 2);        // placed by hand, leaving a gap
    Put(level->Words[1], U'C', 0, true);
    // Solve marks its tiles as hinted, yet DOG must show the solved colours: being solved outranks
    // being hinted.
    Solve(level->Words[2]);
    Show(level);

    struct Expected {
        int Cell;
        Color Start;
        std::string Text;
        bool Marker;
    };
    // TEA has positions 0 and 2 filled, so the marker belongs on cell 1. It goes to the first gap,
    // not to the place after the last letter.
    const Expected expected[] = {
        {0, Theme.HintedGradient.StartColor, "T", false},
        {1, Theme.SelectedGradient.StartColor, "", true},
        {2, Theme.SelectedGradient.StartColor, "A", false},
        {3, Theme.CommonGradient.StartColor, "C", false},  // hinted, but not selected
        {4, Theme.CommonGradient.StartColor, "", false},
        {6, Theme.SolvedGradient.StartColor, "D", false},
        {8, Theme.SolvedGradient.StartColor, "G", false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.Cell);
        EXPECT_EQ(Gradient(Cell(e.Cell)), e.Start);
        EXPECT_EQ(Cell(e.Cell).LetterText->GetText(), e.Text);
        EXPECT_EQ(Cell(e.Cell).CurrentLetterIcon->ActiveSelf(), e.Marker);
        EXPECT_FLOAT_EQ(Cell(e.Cell).OpacityGroup->Alpha, 1.0f);
    }
}

TEST_F(WordBoardTest, TheAlbumThemeColoursTheCells) {
    auto level = MakeLevel({U"SUN"});
    BoardLetterTheme theme;
    // Only the selected gradient is changed, and SUN is selected as the first word, so these
    // colours can reach the cells only through the album's theme.
    theme.SelectedGradient = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}};
    AlbumData data;
    data.BoardLetterTheme = theme;
    Album album(data);
    level->Album = &album;
    Show(level);
    EXPECT_EQ(Cell(0).BackgroundGradient->Start, theme.SelectedGradient.StartColor);
    EXPECT_EQ(Cell(0).BackgroundGradient->End, theme.SelectedGradient.EndColor);
    // The album is a local declared after the level and is destroyed first, so the raw pointer is
    // cleared while it is still valid.
    level->Album = nullptr;
}

TEST_F(WordBoardTest, AWrongWordStaysRedWhileFullAndSelected) {
    // The spare X makes it possible to fill the word wrongly, as R, E, X.
    auto level = MakeLevel({U"RED"}, U"X");
    Word& word = level->Words[0];
    Put(word, U'R', 0);
    Put(word, U'E', 1);
    KeyboardLetter& x = Put(word, U'X', 2);
    Show(level);
    Color wrong = Theme.WrongColor;

    Board->AnimateWrongWord(0);
    App.RunFor(0.05);
    // The tint has begun by 0.05 seconds. By 0.85 it has reached the wrong colour and stays there,
    // because all three positions are still filled.
    EXPECT_NE(Cell(0).BackgroundImage->GetColor(), Color::White());
    App.RunFor(0.8);
    for (int k = 0; k < 3; ++k)
        ExpectNear(Cell(k).BackgroundImage->GetColor(), wrong);

    // Taking a tile back refreshes the board: white again.
    x.PutIndex = -1;
    Board->UpdateRender();
    EXPECT_EQ(Cell(2).BackgroundImage->GetColor(), Color::White());

    // A word no longer full when the flash ends goes back to white by itself.
    x.PutIndex = 2;
    Board->UpdateRender();
    Board->AnimateWrongWord(0);
    // X is taken back in the middle of the flash and no UpdateRender follows, so white has to come
    // from the end of the animation itself.
    App.RunFor(0.3);
    x.PutIndex = -1;
    App.RunFor(0.6);
    EXPECT_EQ(Cell(0).BackgroundImage->GetColor(), Color::White());
}

TEST_F(WordBoardTest, CellsAppearColumnByColumn) {
    Show(MakeLevel({U"PARROTS", U"CAT"}));
    // Show has left the cells visible, so the level is initialised again before the animated
    // appearance. PARROTS takes cells 0 to 6 and CAT 7 to 9, which puts cells 0 and 7 in the same
    // column.
    Board->Initialize(Board->CurrentLevel());
    Board->UpdateRender();
    Board->Appear(true);
    // Position 0 of both words at once, the rest later.
    EXPECT_TRUE(Shown(Cell(0)));
    EXPECT_TRUE(Shown(Cell(7)));
    EXPECT_FALSE(Shown(Cell(1)));
    EXPECT_TRUE(Board->IsAppearing());
    App.RunFor(0.1);
    EXPECT_TRUE(Shown(Cell(1)));
    EXPECT_TRUE(Shown(Cell(8)));
    // Cell 6 is in the last of seven columns: still hidden at 0.1 seconds, but shown by 0.3.
    EXPECT_FALSE(Shown(Cell(6)));
    Board->Appear(true);  // ignored while running: nothing is hidden again
    EXPECT_TRUE(Shown(Cell(1)));
    App.RunFor(0.2);
    for (const BoardLetterItem* cell : Board->BoardLetterItems())
        EXPECT_TRUE(Shown(*cell));
    EXPECT_FALSE(Board->IsAppearing());
}

TEST_F(WordBoardTest, ASolvedWordHopsLetterByLetterAfterASecond) {
    auto level = MakeLevel({U"RED"});
    Solve(level->Words[0]);
    Show(level);
    float d = Cell(0).Rect->Size().x;
    Board->AnimateSolvedWord(level->Words[0], false);

    // A value of -1 marks a cell that has not risen yet, so only its first frame above zero is
    // recorded.
    std::vector<double> startedAt(3, -1.0);
    float peak = 0.0f;
    // The 1.6 seconds cover the one-second wait and all three hops, since each cell must be back
    // at zero after the loop.
    for (double t = 0.0; t < 1.6; t += App.FrameDelta()) {
        App.RunFrame();
        for (int k = 0; k < 3; ++k) {
            float y = Cell(k).UIContainer->AnchoredPosition().y;
            if (y > 0.0f && startedAt[static_cast<std::size_t>(k)] < 0.0)
                startedAt[static_cast<std::size_t>(k)] = t;
            peak = std::max(peak, y);
        }
    }
    EXPECT_NEAR(startedAt[0], 1.0, 0.04);
    EXPECT_GT(startedAt[1], startedAt[0]);
    EXPECT_GT(startedAt[2], startedAt[1]);
    // The height of the hop scales with the cell: 10 units for a size of 100, so 12.5 for a size
    // of 125.
    EXPECT_NEAR(peak, 10.0f * d / 100.0f, 0.5f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Cell(k).UIContainer->AnchoredPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(WordBoardTest, AFilledLetterPopsAndARevealedOneFadesIn) {
    auto level = MakeLevel({U"RED"});
    Show(level);
    Board->AnimateFilledLetter(0, 1);
    App.RunFor(0.1);
    EXPECT_GT(Cell(1).UIContainer->LocalScale().x, 1.1f);
    Board->AnimateFilledLetter(0, 1);  // again mid-way: settles at full size anyway
    App.RunFor(0.4);
    EXPECT_FLOAT_EQ(Cell(1).UIContainer->LocalScale().x, 1.0f);

    Board->AnimateRevealedLetter(0, 2);
    // The letter is hidden by the call itself, before a frame runs, so it is not seen ahead of its
    // fade. Counted from the call, it is still hidden at 0.25 seconds, enlarged at 0.4, and opaque
    // at normal size by 0.9.
    EXPECT_FLOAT_EQ(Cell(2).OpacityGroup->Alpha, 0.0f);
    App.RunFor(0.25);
    EXPECT_FLOAT_EQ(Cell(2).OpacityGroup->Alpha, 0.0f);  // still waiting
    App.RunFor(0.15);
    EXPECT_GT(Cell(2).UIContainer->LocalScale().x, 1.0f);
    App.RunFor(0.5);
    EXPECT_FLOAT_EQ(Cell(2).OpacityGroup->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(Cell(2).UIContainer->LocalScale().x, 1.0f);
}

TEST_F(WordBoardTest, PositionsOfLettersAndWords) {
    auto level = MakeLevel({U"RED", U"ICE "});
    Show(level);
    // The result is optional: the hidden cell of a space and a word number past the end both give
    // no position.
    std::optional<Vector2> first = Board->GetLetterPosition(0, 0);
    std::optional<Vector2> last = Board->GetLetterPosition(0, 2);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(*first, Cell(0).Rect->Position());
    // The word's position is its middle, which for three equal cells is the position of the
    // second.
    std::optional<Vector2> middle = Board->GetWordPosition(level->Words[0]);
    ASSERT_TRUE(middle);
    EXPECT_EQ(*middle, Cell(1).Rect->Position());
    // A space at the end hides the word's last cell.
    EXPECT_FALSE(Board->GetWordPosition(level->Words[1]));
    EXPECT_FALSE(Board->GetLetterPosition(1, 3));
    EXPECT_FALSE(Board->GetLetterPosition(2, 0));
}

TEST_F(WordBoardTest, TappingCellsGoesThroughTheGameController) {
    // Letter0 is the R of RED, Letter4 the A of CAR and Letter7 the U of SUN.
    auto level = MakeLevel({U"RED", U"CAR", U"SUN"});
    KeyboardLetter& r = Put(level->Words[0], U'R', 0);
    Solve(level->Words[2]);
    Show(level);
    App.RunFrame();

    // A placed tile of the selected word goes back.
    ASSERT_TRUE(App.Tap("Canvas/WordBoard/Letter0"));
    EXPECT_EQ(r.PutIndex, -1);
    // A tile of another word selects that word.
    Put(level->Words[0], U'E', 0);
    ASSERT_TRUE(App.Tap("Canvas/WordBoard/Letter4"));
    EXPECT_TRUE(level->Words[1].IsSelected);
    EXPECT_FALSE(level->Words[0].IsSelected);
    // Leaving an unfinished word takes its letters back, here the E placed just before the tap.
    EXPECT_EQ(level->Words[0].GetWordFromPutLetters(), U"");
    // A solved word ignores taps.
    ASSERT_TRUE(App.Tap("Canvas/WordBoard/Letter7"));
    EXPECT_TRUE(level->Words[1].IsSelected);
    EXPECT_FALSE(level->Words[2].IsSelected);
}

TEST_F(StillWordBoardTest, CellsTakeTheirEndStatesAtOnce) {
    auto level = MakeLevel({U"RED", U"CAR"}, U"X");
    Solve(level->Words[1]);
    Show(level);
    ASSERT_FALSE(Cell(0).AnimationsOn());

    Board->AnimateSolvedWord(level->Words[1], false);
    Board->AnimateFilledLetter(0, 0);
    Board->AnimateRevealedLetter(0, 1);
    // The state is checked after each frame and not just at the end, so that even a brief hop, pop
    // or fade fails the test.
    for (int frame = 0; frame < 90; ++frame) {
        App.RunFrame();
        for (int k = 0; k < 6; ++k) {
            ASSERT_EQ(Cell(k).UIContainer->AnchoredPosition(), Vector2(0.0f, 0.0f));
            ASSERT_FLOAT_EQ(Cell(k).UIContainer->LocalScale().x, 1.0f);
            ASSERT_FLOAT_EQ(Cell(k).OpacityGroup->Alpha, 1.0f);
        }
    }
    EXPECT_EQ(Gradient(Cell(3)), Theme.SolvedGradient.StartColor);

    // The wrong flash is the one that still shows: red at once, until a refresh.
    Board->AnimateWrongWord(0);
    // RED holds no tiles, so with animations the flash would end in white. Without them the red is
    // set directly and stays until UpdateRender.
    EXPECT_EQ(Cell(0).BackgroundImage->GetColor(), Theme.WrongColor);
    App.RunFor(1.0);
    EXPECT_EQ(Cell(2).BackgroundImage->GetColor(), Theme.WrongColor);
    Board->UpdateRender();
    EXPECT_EQ(Cell(2).BackgroundImage->GetColor(), Color::White());
}

// Draws the board and keyboard as the game screen places them, in the states a
// player meets, and writes the pictures for a look (TestApp::ScreenshotDir()).
TEST(WordBoardPicture, DrawsCellsAndTilesInEveryState) {
    TempDir data;
    Paths::SetPersistentDataPath(data.Path());
    TestApp app({.Render = true});
    app.CreateScene();
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    canvas.Owner().AddComponent<CanvasScaler>();
    RectTransform& backdrop = RectTransform::Create("Backdrop", canvas);
    backdrop.Stretch();
    backdrop.Owner().AddComponent<UIImage>().SetColor(Color::FromBytes(38, 52, 92));
    backdrop.Owner().AddComponent<GradientEffect>().End = Color::FromBytes(20, 24, 48);
    auto& game = GameObject::Create("Game").AddComponent<GameController>();
    game.SetEnabled(false);

    RectTransform& boardArea = RectTransform::Create("BoardArea", canvas);
    // Both areas stretch across the width and are measured from the bottom edge. The board spans
    // 760 to 1160; the keyboard spans 420 to 720 with 20 units free at each side, which leaves 40
    // between the two.
    boardArea.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    boardArea.SetPivot({0.5f, 0.0f});
    boardArea.SetAnchoredPosition({0.0f, 760.0f});
    boardArea.SetSizeDelta({0.0f, 400.0f});
    WordBoard& board = BuildWordBoard(boardArea.Owner());
    RectTransform& keyboardArea = RectTransform::Create("KeyboardArea", canvas);
    keyboardArea.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    keyboardArea.SetPivot({0.5f, 0.0f});
    keyboardArea.SetOffsetMin({20.0f, 420.0f});
    keyboardArea.SetOffsetMax({-20.0f, 720.0f});
    DedicatedKeyboard& keyboard = BuildDedicatedKeyboard(keyboardArea.Owner());
    app.RunFrame();

    // Follows the same order as the fixture's Show, then gives the keyboard the selected word. The
    // frames at the end let the new state be drawn before a picture is taken.
    auto show = [&](const std::shared_ptr<Level>& level) {
        game.RestoreCurrentLevel(level);
        board.Initialize(level);
        board.UpdateRender();
        board.Appear(false);
        keyboard.UpdateRender(level->GetSelectedWord(), true);
        keyboard.ShowKeyboardLetters();
        app.RunFrames(2);
    };

    // Typing the first word, with a revealed letter and a word solved; one tile removed.
    auto level = MakeLevel({U"ICE CREAM", U"T-REX", U"SUN"}, U"KOW");
    Word& ice = level->Words[0];
    Put(ice, U'I', 0);
    Put(ice, U'C', 1, true);
    // The eight letters of ICE CREAM are tiles 0 to 7, so K, O and W are 8 to 10. A used hint
    // without a position means removed; with a position, as for the C above, it means revealed.
    ice.KeyboardLetters[9].HintUsed = true;  // O removed by a hint
    Solve(level->Words[2]);
    show(level);
    auto typing = app.Screenshot("word_board_typing");

    // A full wrong word: red while it stays full.
    Put(ice, U'E', 2);
    // Position 3 is the space and takes no tile. K and W stand where C and M belong, so the word
    // is full but wrong.
    Put(ice, U'K', 4);
    Put(ice, U'R', 5);
    Put(ice, U'E', 6);
    Put(ice, U'A', 7);
    Put(ice, U'W', 8);
    board.UpdateRender();
    keyboard.UpdateRender(&ice, false);
    board.AnimateWrongWord(0);
    app.RunFor(0.8);
    app.Screenshot("word_board_wrong");

    // The longest word of the game on one row, fourteen tiles on two.
    show(MakeLevel({U"KIRSCHBLÜTENX"}, U"Q"));
    auto longest = app.Screenshot("word_board_longest");
    // The last picture is required only if the first one was produced, so a run that yields no
    // pictures can still pass.
    if (typing) {
        EXPECT_TRUE(longest);
    }
    Paths::SetPersistentDataPath("");
}

}  // namespace
}  // namespace pw
