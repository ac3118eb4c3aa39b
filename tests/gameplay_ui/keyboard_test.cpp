/*
 * Checks the letter keyboard of the game screen, from where its tiles stand to how taps and typed
 * keys place letters. The fixture builds a board, a keyboard and a key handler under one canvas,
 * and Play gives a level to the game controller, the board and the keyboard. Tests then either set
 * letter fields (PutIndex, HintUsed, UIIndex) by hand or tap and type, re-render, and look at the
 * tiles. A tile is found by the index of its letter in the word, while UIIndex says which slot it
 * occupies, so the two differ after a shuffle. Animated steps need time to be run through App
 * before their end state can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "gameplay_ui/board_letter_item.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "gameplay_ui/physical_keyboard_input.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/engine/random.h"
#include "platform/render/input_events.h"
#include "platform/services/paths.h"
#include "platform/services/text.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_app.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// A word whose tiles are `letters` in that order.
Word MakeWord(const std::u32string& value, const std::u32string& letters, int index) {
    std::vector<KeyboardLetter> tiles;
    // Each tile is numbered by its position in `letters`: "CATX" gives C 0, A 1, T 2 and X 3.
    // Letters beyond those of `value` are decoys, and tests address tiles by these numbers.
    for (char32_t c : letters)
        tiles.emplace_back(c, static_cast<int>(tiles.size()));
    return Word(value, std::move(tiles), index);
}

// For places reached by a glide, where float rounding may leave a tiny difference. Places set
// directly are compared exactly elsewhere.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A board and a 900 x 260 keyboard under a root canvas, next to a game controller
// whose start-up never runs (the test hands it its level). Refresh does what the
// game screen does after every change of letters.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(Data.Path());
        App.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        Game = &GameObject::Create("Game").AddComponent<GameController>();
        Game->SetEnabled(false);
        // A UIController exists only in the run without animations; the animated tests do without
        // one. AnimationsOn must have its final value before this point.
        if (!AnimationsOn) {
            GameObject::Create("Effects").AddComponent<UIController>().SetAnimations(false);
        }
        Board = &BuildWordBoard(canvas.Owner());
        Area = &RectTransform::Create("Area", canvas);
        Area->SetSizeDelta({900.0f, 260.0f});
        Keyboard = &BuildDedicatedKeyboard(Area->Owner());
        // The example of the game's design: 120-wide tiles with gaps of 10 and 20.
        Keyboard->SpacingX = 10.0f;
        // With these gaps seven tiles across give (900 - 6 * 10) / 7 = 120, and two rows give (260
        // - 20) / 2 = 120, so width and height agree on a 120 square. Changing the area, the gaps
        // or the padding shifts the places expected by the row tests.
        Keyboard->SpacingY = 20.0f;
        Keyboard->Padding = {};
        Input = &AddPhysicalKeyboardInput(canvas.Owner(), *Board, *Keyboard);
    }
    // The path is set through a static call and outlasts the fixture, so it is reset here, while
    // Data still exists: members are destroyed only after TearDown.
    void TearDown() override { Paths::SetPersistentDataPath(""); }

    // Starts a level with its first word selected and its tiles already visible, without waiting
    // for an appearance. `words` must not be empty, because front() is used unchecked. The level
    // is shared, so a letter changed through Level->Words is what the next render shows, and a
    // move made by the controller can be read back from there.
    void Play(std::vector<Word> words) {
        // The member Level hides the type of the same name inside the class, hence the qualified
        // pw::Level.
        Level = std::make_shared<pw::Level>();
        Level->Words = std::move(words);
        Level->Words.front().IsSelected = true;
        Game->RestoreCurrentLevel(Level);
        Board->Initialize(Level);
        Board->UpdateRender();
        Board->Appear(false);
        Keyboard->UpdateRender(Level->GetSelectedWord(), true);
        Keyboard->ShowKeyboardLetters();
    }
    // Passes false where Play passes true, so the keyboard itself notices whether the selected
    // word has changed. Tests that look at a half-finished appearance or fade call UpdateRender
    // directly, since the second run here would take them past it.
    void Refresh() {
        Board->UpdateRender();
        Keyboard->UpdateRender(Level->GetSelectedWord(), false);
        App.RunFor(1.0);  // lets a new word's tiles finish appearing
    }
    // `a` is the index of the letter in the word, not its slot. An index past the last tile throws
    // from at() instead of reading out of bounds.
    KeyboardLetterItem& Tile(int a) const {
        return *Keyboard->KeyboardLetterItems.at(static_cast<std::size_t>(a));
    }
    static Vector2 Place(const KeyboardLetterItem& tile) { return tile.Rect->AnchoredPosition(); }
    static bool Shown(const KeyboardLetterItem& tile) { return tile.Owner().ActiveSelf(); }
    // Where a tile with this slot belongs among `count` tiles.
    Vector2 SlotPlace(int slot, int count) {
        // Borrows the last of the 14 tiles to ask the keyboard's own layout for a place, so
        // expectations follow SetLetterPosition and not a second copy of its arithmetic. The words
        // used with it have at most nine letters, so this tile is spare.
        KeyboardLetterItem& probe = Tile(13);
        KeyboardLetter letter(U'Q', 0);
        letter.UIIndex = slot;
        KeyboardLetter* previous = probe.KeyboardLetter;
        Vector2 before = Place(probe);
        probe.KeyboardLetter = &letter;
        Keyboard->SetLetterPosition(probe, count);
        Vector2 place = Place(probe);
        // The probe points at a local letter until here. Both the pointer and the place must be
        // put back before returning, or the tile would keep a dangling pointer.
        probe.KeyboardLetter = previous;
        probe.Rect->SetAnchoredPosition(before);
        return place;
    }

    // Read once, by SetUp, so a derived fixture has to change it in its constructor.
    bool AnimationsOn = true;
    // Declared before App and therefore destroyed after it, so the data directory outlives the
    // application that uses it.
    TempDir Data;
    TestApp App;
    // These raw pointers own nothing: they refer to components that live in the scene made by
    // SetUp.
    GameController* Game = nullptr;
    WordBoard* Board = nullptr;
    RectTransform* Area = nullptr;
    DedicatedKeyboard* Keyboard = nullptr;
    PhysicalKeyboardInput* Input = nullptr;
    std::shared_ptr<pw::Level> Level;
};

// The same keyboard on a device that runs without animations.
class StillKeyboardTest : public KeyboardTest {
protected:
    // The constructor runs before SetUp, which is when the flag is read. Setting it after the base
    // SetUp would come too late to create the UIController.
    StillKeyboardTest() { AnimationsOn = false; }
};

// ---- Placement --------------------------------------------------------------

struct RowsCase {
    // Top and Bottom hold the x of each tile's centre, left to right, and together must have one
    // entry per letter. The letters fill the top row first.
    std::u32string Letters;
    std::vector<float> Top;
    std::vector<float> Bottom;
};

class KeyboardRowsTest : public KeyboardTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(KeyboardRowsTest, PlacesTilesInTwoCentredRows) {
    const RowsCase& c = GetParam();
    Play({MakeWord(c.Letters, c.Letters, 0)});
    EXPECT_EQ(Keyboard->LetterSize(), Vector2(120.0f, 120.0f));
    std::size_t top = c.Top.size();
    // Goes through all 14 tiles, not just those of the word, so that the unused ones are checked
    // to be hidden and inactive.
    for (std::size_t a = 0; a < 14; ++a) {
        SCOPED_TRACE(a);
        KeyboardLetterItem& tile = Tile(static_cast<int>(a));
        if (a >= c.Letters.size()) {
            EXPECT_FALSE(Shown(tile));
            EXPECT_FALSE(tile.IsActive);
            continue;
        }
        EXPECT_TRUE(Shown(tile));
        EXPECT_EQ(tile.Rect->Size(), Vector2(120.0f, 120.0f));
        // Neighbours are 120 + 10 = 130 apart and each row is centred on 0, so n tiles start at
        // -65 * (n - 1): three start at -130, four at -195. The rows lie (120 + 20) / 2 = 70 above
        // and below the middle. In "SEVENXY" letter 3 is the first past the top row and takes
        // Bottom[0], -195.
        Vector2 expected = a < top ? Vector2(c.Top[a], 70.0f) : Vector2(c.Bottom[a - top], -70.0f);
        EXPECT_EQ(Place(tile), expected);
    }
}

// One letter leaves the top row empty, seven split into three above and four below, and fourteen
// fill both rows. An odd letter thus goes to the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Counts, KeyboardRowsTest,
    ::testing::Values(RowsCase{U"A", {}, {0.0f}},
                      RowsCase{
                          U"SEVENXY", {-130.0f, 0.0f, 130.0f}, {-195.0f, -65.0f, 65.0f, 195.0f}},
                      RowsCase{U"ABCDEFGHIJKLMN",
                               {-390.0f, -260.0f, -130.0f, 0.0f, 130.0f, 260.0f, 390.0f},
                               {-390.0f, -260.0f, -130.0f, 0.0f, 130.0f, 260.0f, 390.0f}}));

TEST_F(KeyboardTest, TheFirstMeasurementStaysForTheRun) {
    Keyboard->StartMeasuring();
    App.RunFrame();
    // The size is there only once it has been measured, so this assertion stops the test before
    // the dereferences below.
    ASSERT_TRUE(Keyboard->BoardSize());
    EXPECT_EQ(*Keyboard->BoardSize(), Vector2(900.0f, 260.0f));
    // An area this small would give smaller tiles if it were measured again; the size from the
    // first measurement has to win.
    Area->SetSizeDelta({500.0f, 100.0f});
    Keyboard->UpdateBoardSize();
    EXPECT_EQ(*Keyboard->BoardSize(), Vector2(900.0f, 260.0f));
    EXPECT_EQ(Keyboard->LetterSize(), Vector2(120.0f, 120.0f));
    // Padding counts, and MaxLetterSize caps the tile.
    Keyboard->Padding = {30.0f, 30.0f, 0.0f, 0.0f};
    // 900 less 60 of padding and six gaps of 10 leaves 780, so about 111.4 per tile. That is above
    // the cap of 90 set next, which is why the second result is exactly 90.
    EXPECT_FLOAT_EQ(Keyboard->CalculateLetterSize().x, (900.0f - 60.0f - 60.0f) / 7.0f);
    Keyboard->MaxLetterSize = 90.0f;
    EXPECT_FLOAT_EQ(Keyboard->CalculateLetterSize().x, 90.0f);
}

// ---- Refresh and appearance --------------------------------------------------

TEST_F(KeyboardTest, TilesFollowTheirLetters) {
    Play({MakeWord(U"CAT", U"CATSX", 0)});
    Word& word = Level->Words[0];
    word.KeyboardLetters[1].PutIndex = 1;  // A on the board
    word.KeyboardLetters[0].PutIndex = 0;  // C fixed by a hint
    // HintUsed has two meanings, told apart by PutIndex: on a placed letter it fixes the letter on
    // the board, on an unplaced one it takes the tile out of play.
    word.KeyboardLetters[0].HintUsed = true;
    word.KeyboardLetters[4].HintUsed = true;  // X removed by a hint
    word.KeyboardLetters[3].HighlightedByTutorial = true;
    Keyboard->UpdateRender(&word, false);

    // A placed letter hides only its text and leaves the tile standing, while a removed letter
    // hides the whole tile. Both refuse taps or are out of sight, but only the first leaves an
    // empty key.
    EXPECT_TRUE(Shown(Tile(1)));  // the tile keeps its place, empty
    EXPECT_FALSE(Tile(1).KeyboardLetterText->Owner().ActiveSelf());
    EXPECT_FALSE(Tile(1).Button->Interactable());
    EXPECT_FALSE(Tile(0).Button->Interactable());
    EXPECT_FALSE(Shown(Tile(4)));
    EXPECT_FALSE(Tile(4).IsActive);
    EXPECT_EQ(Tile(4).KeyboardLetterText->GetText(), "");
    EXPECT_TRUE(Tile(2).Button->Interactable());
    EXPECT_EQ(Tile(2).KeyboardLetterText->GetText(), "T");
    EXPECT_EQ(Tile(3).KeyboardLetterText->GetColor(), Tile(3).TutorialLetterColor);
    // The T was not highlighted, so it serves as the control: the tutorial colour must not spread
    // to other tiles.
    EXPECT_NE(Tile(2).KeyboardLetterText->GetColor(), Tile(2).TutorialLetterColor);
}

TEST_F(KeyboardTest, ANewWordReplaysTheStaggeredAppearanceInLetterOrder) {
    Play({MakeWord(U"CAT", U"CAT", 0), MakeWord(U"DOG", U"DOGS", 1)});
    // D, letter 0, goes to slot 3 and S, letter 3, to slot 0. If the stagger followed the slots, S
    // would come first; the checks below want D at once and S last.
    Word& dog = Level->Words[1];
    // Shuffled slots: the appearance still follows the letters' order.
    dog.KeyboardLetters[0].UIIndex = 3;
    dog.KeyboardLetters[3].UIIndex = 0;
    // The old word is deselected as well, so that only one word of the level is marked as
    // selected.
    Level->Words[0].IsSelected = false;
    dog.IsSelected = true;
    // The refresh passes false, yet the tiles come in one by one because the word differs from the
    // one shown before.
    Keyboard->UpdateRender(&dog, false);
    EXPECT_TRUE(Keyboard->IsAppearing());
    EXPECT_TRUE(Shown(Tile(0)));
    EXPECT_FALSE(Shown(Tile(1)));
    EXPECT_FALSE(Shown(Tile(3)));
    // At 0.125 s the third tile is out and the fourth still waits; 0.2 s later the whole sequence
    // is over. A change to the stagger's timing must keep both moments true or change these
    // numbers.
    App.RunFor(0.125);
    EXPECT_TRUE(Shown(Tile(2)));
    EXPECT_FALSE(Shown(Tile(3)));
    App.RunFor(0.2);
    EXPECT_TRUE(Shown(Tile(3)));
    EXPECT_FALSE(Keyboard->IsAppearing());
    EXPECT_EQ(Place(Tile(3)), SlotPlace(0, 4));

    // Placing a letter in the same word shows everything at once, no replay.
    dog.KeyboardLetters[2].PutIndex = 0;
    Keyboard->UpdateRender(&dog, false);
    EXPECT_FALSE(Keyboard->IsAppearing());
    for (int a = 0; a < 4; ++a)
        EXPECT_TRUE(Shown(Tile(a)));
}

TEST_F(KeyboardTest, TileFadesAreTaggedAndARefreshFinishesThem) {
    Play({MakeWord(U"CAT", U"CATX", 0)});
    Word& word = Level->Words[0];
    word.KeyboardLetters[0].PutIndex = 0;
    // The refresh comes before the animation. It puts the tile in its end state, with the text
    // hidden, and the animation then shows the text again to fade it out. In the other order the
    // refresh would finish the fade at once.
    Keyboard->UpdateRender(&word, false);
    Keyboard->AnimateKeyboardPlacedLetter(0);
    Text& c = *Tile(0).KeyboardLetterText;
    EXPECT_TRUE(c.Owner().ActiveSelf());
    // 0.15 s falls inside the fade and 0.35 s in total lies past its end, so the first check sees
    // a partial alpha and the later one sees 0.
    App.RunFor(0.15);
    EXPECT_TRUE(Tween::IsTweening(KeyboardLetterItem::AnimationId));
    EXPECT_GT(c.GetColor().a, 0.0f);
    EXPECT_LT(c.GetColor().a, 1.0f);
    App.RunFor(0.2);
    EXPECT_FLOAT_EQ(c.GetColor().a, 0.0f);

    // Taken back: the letter fades in where it was.
    word.KeyboardLetters[0].PutIndex = -1;
    Keyboard->UpdateRender(&word, false);
    Keyboard->AnimateKeyboardReturnedLetter(0);
    EXPECT_FLOAT_EQ(c.GetColor().a, 0.0f);
    App.RunFor(0.15);
    // A refresh mid-fade puts the tile at its end state at once, and leaves other
    // animations with the same tag (a popup opening) running.
    float popup = 0.0f;
    // Carries the same tag as the tile fades, so a refresh that finished everything under that tag
    // would also end this one. It lasts 1 s and is still running at each check below.
    Tween opening = Tween::Float(0.0f, 1.0f, 1.0f, [&popup](float v) {
                        popup = v;
                    }).SetId(KeyboardLetterItem::AnimationId);
    Keyboard->UpdateRender(&word, false);
    EXPECT_FLOAT_EQ(c.GetColor().a, 1.0f);
    EXPECT_TRUE(opening.IsPlaying());
    // More time passes to show that the finished fade is really gone: a leftover one would pull
    // the alpha back below 1.
    App.RunFor(0.1);
    EXPECT_FLOAT_EQ(c.GetColor().a, 1.0f);
    EXPECT_LT(popup, 1.0f);
    // The tween writes to the local `popup` by reference and has not reached its end, so it is
    // stopped before that variable goes out of scope.
    opening.Kill();

    // Removed by a hint: the tile fades away and stays out.
    word.KeyboardLetters[3].HintUsed = true;
    Keyboard->UpdateRender(&word, false);
    EXPECT_FALSE(Shown(Tile(3)));
    // The refresh has already hidden the tile, so the animation must show it again to have
    // something to fade. Its end leaves the alpha at 0 with the tile still active, and the next
    // refresh hides it.
    Keyboard->AnimateKeyboardRemovedLetter(3);
    EXPECT_TRUE(Shown(Tile(3)));
    App.RunFor(0.4);
    EXPECT_FLOAT_EQ(Tile(3).OpacityGroup->Alpha, 0.0f);
    Keyboard->UpdateRender(&word, false);
    EXPECT_FALSE(Shown(Tile(3)));
}

// ---- Shuffle ----------------------------------------------------------------

TEST_F(KeyboardTest, ShuffleMovesPlacesAndSlotsTogether) {
    // Makes the deal repeatable. The check that something moved depends on this seed.
    Random::Seed(7);
    Play({MakeWord(U"PLANET", U"PLANETSXY", 0)});
    Word& word = Level->Words[0];
    word.KeyboardLetters[2].PutIndex = 0;     // on the board: still shuffled
    word.KeyboardLetters[5].HintUsed = true;  // removed: keeps its slot, stays out
    Keyboard->UpdateRender(&word, false);
    Vector2 removedPlace = Place(Tile(5));
    const int count = 9;

    std::vector<int> before;
    for (const KeyboardLetter& l : word.KeyboardLetters)
        before.push_back(l.UIIndex);
    Keyboard->ShuffleLetters(true);
    EXPECT_TRUE(Keyboard->IsShuffling());
    // Read right after the call, before any time has passed: the letters get their new slots at
    // once and only the tiles glide there afterwards.
    std::vector<int> during;
    for (const KeyboardLetter& l : word.KeyboardLetters)
        during.push_back(l.UIIndex);
    Keyboard->ShuffleLetters(true);  // ignored while the glide runs
    for (std::size_t a = 0; a < word.KeyboardLetters.size(); ++a)
        EXPECT_EQ(word.KeyboardLetters[a].UIIndex, during[a]);
    App.RunFor(0.4);
    EXPECT_FALSE(Keyboard->IsShuffling());

    // Equal sorted lists prove that the shuffle only permutes the slots: none is lost and none is
    // given to two letters.
    std::vector<int> after = during;
    std::sort(after.begin(), after.end());
    std::vector<int> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);  // the same slots, dealt out again
    EXPECT_NE(during, before);       // this seed moves something
    EXPECT_EQ(word.KeyboardLetters[5].UIIndex, 5);
    for (int a = 0; a < count; ++a) {
        SCOPED_TRACE(a);
        ExpectNear(Place(Tile(a)),
                   SlotPlace(word.KeyboardLetters[static_cast<std::size_t>(a)].UIIndex, count));
    }
    EXPECT_EQ(Place(Tile(5)), removedPlace);

    // Later refreshes keep the shuffled arrangement.
    std::map<int, Vector2> places;
    for (int a = 0; a < count; ++a)
        places[a] = Place(Tile(a));
    // Placing a letter in the same word re-renders the tiles but must not deal or reset the slots,
    // so each place has to stay exactly the same.
    word.KeyboardLetters[0].PutIndex = 1;
    Keyboard->UpdateRender(&word, false);
    for (int a = 0; a < count; ++a)
        EXPECT_EQ(Place(Tile(a)), places[a]);
}

TEST_F(StillKeyboardTest, TilesJumpAndFadesDoNothing) {
    Random::Seed(3);
    Play({MakeWord(U"CAT", U"CATXYZ", 0), MakeWord(U"OWL", U"OWL", 1)});
    Word& word = Level->Words[0];
    // Stops here if animations are on after all, since the checks below would then say nothing
    // about the still mode.
    ASSERT_FALSE(Tile(0).AnimationsOn());

    word.KeyboardLetters[0].PutIndex = 0;
    Keyboard->UpdateRender(&word, false);
    // The call must leave the result of the refresh alone. Showing the text for a fade that never
    // runs would leave a placed letter visible on its key.
    Keyboard->AnimateKeyboardPlacedLetter(0);
    EXPECT_FALSE(Tile(0).KeyboardLetterText->Owner().ActiveSelf());
    word.KeyboardLetters[5].HintUsed = true;
    Keyboard->UpdateRender(&word, false);
    Keyboard->AnimateKeyboardRemovedLetter(5);
    EXPECT_FALSE(Shown(Tile(5)));
    EXPECT_FALSE(Tween::IsTweening(KeyboardLetterItem::AnimationId));

    // Asks for the animated shuffle, yet the tiles must be in their new places when the call
    // returns, with no time run in between.
    Keyboard->ShuffleLetters(true);
    EXPECT_FALSE(Keyboard->IsShuffling());
    for (int a = 0; a < 6; ++a)
        ExpectNear(Place(Tile(a)),
                   SlotPlace(word.KeyboardLetters[static_cast<std::size_t>(a)].UIIndex, 6));

    // Another word shows all its tiles at once.
    Level->Words[0].IsSelected = false;
    Level->Words[1].IsSelected = true;
    Keyboard->UpdateRender(&Level->Words[1], false);
    EXPECT_FALSE(Keyboard->IsAppearing());
    for (int a = 0; a < 3; ++a)
        EXPECT_TRUE(Shown(Tile(a)));
}

TEST_F(KeyboardTest, TappingATileGoesThroughTheGameController) {
    Play({MakeWord(U"CAT", U"CATX", 0)});
    App.RunFrame();
    // Key2 is the tile of letter 2, the T. It lands in position 0 although it belongs third in
    // CAT: a tap fills the first free position, right or wrong.
    ASSERT_TRUE(App.Tap("Canvas/Area/Keyboard/Key2"));
    Word& word = Level->Words[0];
    EXPECT_EQ(word.KeyboardLetters[2].PutIndex, 0);  // the first free position
    Refresh();
    EXPECT_FALSE(Tile(2).Button->Interactable());
    // The tap still reports that it hit something, so the word is what shows that nothing was
    // placed twice.
    EXPECT_TRUE(App.Tap("Canvas/Area/Keyboard/Key2"));  // a placed tile does nothing
    EXPECT_EQ(word.GetWordFromPutLetters(), U"T");
}

// ---- Typing on a physical keyboard ------------------------------------------

// A script of keys: '\b' is Backspace, '\t' is Tab, anything else is typed.
struct TypingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits. Keys
    // is decoded from UTF-8 before use, which makes "ä" one key and not two bytes.
    const char* Name;
    const char* Keys;
    std::vector<std::u32string> Spelled;  // what each word's cells show afterwards
    int Selected;
};

class TypingTest : public KeyboardTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, KeysActLikeTaps) {
    std::vector<Word> words;
    words.push_back(MakeWord(U"KÄSE", U"XÄKESÄ", 0));
    words.push_back(MakeWord(U"TEE", U"ETEA", 1));
    words.push_back(MakeWord(U"ÖL", U"LÖ", 2));
    // TEE's T is revealed; ÖL is solved.
    words[1].KeyboardLetters[1].PutIndex = 0;
    words[1].KeyboardLetters[1].HintUsed = true;
    words[2].KeyboardLetters[1].PutIndex = 0;
    words[2].KeyboardLetters[0].PutIndex = 1;
    words[2].MarkAllLettersHinted();
    Play(std::move(words));

    for (char32_t key : ToU32(GetParam().Keys)) {
        if (key == U'\b') {
            Input->OnKeyDown(PhysicalKeyboardInput::Key::Backspace);
        } else if (key == U'\t') {
            Input->OnKeyDown(PhysicalKeyboardInput::Key::Tab);
        } else {
            Input->OnTextInput(ToUtf8(key));
        }
        // Runs after every key, so a key that changes the word meets the new word's tiles fully
        // shown. Typing without this pause has its own test below.
        Refresh();
    }
    for (std::size_t i = 0; i < GetParam().Spelled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(Level->Words[i].GetWordFromPutLetters()), ToUtf8(GetParam().Spelled[i]));
    }
    EXPECT_TRUE(Level->Words[static_cast<std::size_t>(GetParam().Selected)].IsSelected);
}

// "käsxe" fills all four cells with K, Ä, S and X, so E finds no room, and the wrong word stays
// selected. "\tea\b\b\b" goes to TEE, where E and A follow the fixed T; two Backspaces take A and
// E back and the third leaves the hinted T. Two Tabs go from word 0 to 1, then past the solved ÖL
// back to 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingTest,
    ::testing::Values(TypingCase{"LowerCase", "k", {U"K", U"T", U"ÖL"}, 0},
                      TypingCase{"UmlautInEitherCase", "kä", {U"KÄ", U"T", U"ÖL"}, 0},
                      TypingCase{"NoTileForTheLetter", "kq", {U"K", U"T", U"ÖL"}, 0},
                      TypingCase{"SolvingSelectsTheNextWord", "KÄSE", {U"KÄSE", U"T", U"ÖL"}, 1},
                      TypingCase{"AFullWordTakesNoMore", "käsxe", {U"KÄSX", U"T", U"ÖL"}, 0},
                      TypingCase{"BackspaceTakesTheLastBack", "käsx\b", {U"KÄS", U"T", U"ÖL"}, 0},
                      TypingCase{"BackspaceOnAnEmptyWord", "\b\b", {U"", U"T", U"ÖL"}, 0},
                      TypingCase{"BackspaceLeavesHintedTiles", "\tea\b\b\b", {U"", U"T", U"ÖL"}, 1},
                      TypingCase{"TabResetsTheWordLeft", "kä\t", {U"", U"T", U"ÖL"}, 1},
                      TypingCase{"TabWrapsAndSkipsSolvedWords", "\t\t", {U"", U"T", U"ÖL"}, 0},
                      TypingCase{"TypingAfterTab", "\tE", {U"", U"TE", U"ÖL"}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(KeyboardTest, TheWindowsKeysReachTheTilesThroughTheFrame) {
    Play({MakeWord(U"CAT", U"CATX", 0)});
    App.RunFrame();
    // Queued input is handled by the next frame. Both letters arrive in one text event, so A must
    // find its position without a render after C.
    InputEvents::Current().PushText("ca");
    App.RunFrame();
    EXPECT_EQ(Level->Words[0].GetWordFromPutLetters(), U"CA");
    InputEvents::Current().PushKey(KeyCode::Backspace);
    App.RunFrame();
    EXPECT_EQ(Level->Words[0].GetWordFromPutLetters(), U"C");
}

TEST_F(KeyboardTest, TypingTapsTheFirstFreeTileInReadingOrder) {
    Play({MakeWord(U"AAB", U"ABA", 0)});
    Word& word = Level->Words[0];
    // Letter 2 sits in slot 0 (top row): it is read first.
    word.KeyboardLetters[0].UIIndex = 2;
    word.KeyboardLetters[2].UIIndex = 0;
    Refresh();
    // FindTile only looks a tile up and changes nothing; TypeLetter is what places the letter.
    // Once tile 2 is on the board, the same search moves on to tile 0, in either case of the
    // letter.
    ASSERT_EQ(Input->FindTile(U'a'), &Tile(2));
    EXPECT_TRUE(Input->TypeLetter(U'a'));
    EXPECT_EQ(word.KeyboardLetters[2].PutIndex, 0);
    Refresh();
    EXPECT_EQ(Input->FindTile(U'A'), &Tile(0));
}

TEST_F(KeyboardTest, KeysPressedWhileTheTilesComeInAreKept) {
    Play({MakeWord(U"CAT", U"CAT", 0), MakeWord(U"ZEBRA", U"ZEBRA", 1)});
    ASSERT_TRUE(Input->SelectNextWord());
    // Renders by hand because Refresh would run the appearance to its end, and this test needs
    // tiles that are still hidden.
    Board->UpdateRender();
    Keyboard->UpdateRender(Level->GetSelectedWord(), false);
    ASSERT_TRUE(Keyboard->IsAppearing());
    ASSERT_FALSE(Shown(Tile(4)));
    // The result counts the letters taken. All five must go in, including the A of tile 4, which
    // was not shown a moment ago.
    EXPECT_EQ(Input->OnTextInput("zebra"), 5);
    EXPECT_TRUE(Level->Words[1].IsSolved());
}

TEST_F(KeyboardTest, TypingIsIgnoredWhileTapsCannotReachTheTiles) {
    Play({MakeWord(U"CAT", U"CAT", 0)});
    // The group sits on the keyboard's parent, so the check has to look beyond the keyboard itself
    // to its ancestors.
    auto& group = Keyboard->Owner().Parent()->AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;  // as a blocked screen is
    EXPECT_FALSE(Input->TypeLetter(U'c'));
    // Each obstacle is lifted before the next is set, so each refusal has one cause. The final
    // success shows that C could be typed all along.
    group.BlocksRaycasts = true;
    Keyboard->Owner().SetActive(false);
    EXPECT_FALSE(Input->TypeLetter(U'c'));
    Keyboard->Owner().SetActive(true);
    EXPECT_TRUE(Input->TypeLetter(U'c'));
}

// A tap on a tile is a move of the game: without the game controller it is said,
// not silently dropped.
TEST(TileTapTest, WithoutTheGameControllerEachTapWarns) {
    // A bare scene with no game controller in it. The key and the cell still get a letter and a
    // word, so the controller is the one thing they lack.
    TestScene scene;
    KeyboardLetter letter(U'A', 0);
    Word word;
    auto& key = scene.Add<KeyboardLetterItem>("Key");
    key.KeyboardLetter = &letter;
    auto& cell = scene.Add<BoardLetterItem>("Cell");
    cell.Word = &word;
    LogCapture log;
    key.OnClick();
    cell.OnClick();
    // One warning from the key and one from the cell: neither may stay silent, and neither may
    // warn twice.
    EXPECT_EQ(log.CountWarnings("null instance for component of type pw::GameController"), 2);
}

}  // namespace
}  // namespace pw
