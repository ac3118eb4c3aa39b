/*
 * Turns the window's key presses and typed text into taps on the keyboard tiles and board cells.
 * Update passes keys on first and text second, and typing, sending back and word selection each
 * check AcceptsInput before they touch the board. The taps give no result of their own, so each
 * operation reads the outcome back from the model afterwards: a letter's PutIndex or a word's
 * IsSelected. Apart from the two pointers set at creation, nothing is remembered between frames.
 */
#include "gameplay_ui/physical_keyboard_input.h"

#include <string>

#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/board_letter_item.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "gameplay_ui/word_board.h"
#include "platform/render/input_events.h"
#include "platform/services/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace pw {

namespace {

bool Reachable(const GameObject& object) {
    return object.ActiveInHierarchy() && CanvasGroup::AllowsRaycasts(object) &&
           CanvasGroup::AllowsInteraction(object);
}

}  // namespace

// The component keeps plain pointers and owns neither object. AcceptsInput only tests them for
// null, so the board and the keyboard have to live as long as the component does.
PhysicalKeyboardInput& AddPhysicalKeyboardInput(GameObject& owner, WordBoard& board,
                                                DedicatedKeyboard& keyboard) {
    auto& input = owner.AddComponent<PhysicalKeyboardInput>();
    input.Board = &board;
    input.Keyboard = &keyboard;
    return input;
}

void PhysicalKeyboardInput::Update() {
    const InputEvents& input = InputEvents::Current();
    // Keys go before text, so a Backspace and a letter from the same frame first free a place and
    // then fill it.
    for (KeyCode key : input.KeysPressed())
        OnKeyDown(key == KeyCode::Backspace ? Key::Backspace : Key::Tab);
    if (!input.TextInput().empty()) OnTextInput(input.TextInput());
}

bool PhysicalKeyboardInput::AcceptsInput() const {
    if (Board == nullptr || Keyboard == nullptr || GameController::TryInstance() == nullptr)
        return false;
    // A missing screen or popup controller does not block typing; only a missing GameController
    // does.
    if (ScreenController* screens = ScreenController::TryInstance()) {
        if (screens->IsBusy() || screens->CurrentScreenId() != ScreenNames::Game) return false;
    }
    if (PopupController* popups = PopupController::TryInstance();
        popups && popups->IsShowingPopups())
        return false;
    return Reachable(Board->Owner()) && Reachable(Keyboard->Owner());
}

Word* PhysicalKeyboardInput::SelectedWord() const {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->CurrentLevel()) return nullptr;
    return game->CurrentLevel()->GetSelectedWord();
}

KeyboardLetterItem* PhysicalKeyboardInput::FindTile(char32_t letter) const {
    if (Keyboard == nullptr) return nullptr;
    KeyboardLetterItem* best = nullptr;
    for (KeyboardLetterItem* item : Keyboard->KeyboardLetterItems) {
        // A tile still waiting for its turn in the staggered appearance counts: a
        // quick typist should not lose the keys pressed while the tiles come in.
        if (!item->IsActive || !item->IsFree()) continue;
        if (item->Button != nullptr && !item->Button->IsInteractable()) continue;
        if (!EqualsIgnoreCase(item->KeyboardLetter->Value, letter)) continue;
        // The lowest UIIndex wins whatever the list order: with free tiles for the same letter at
        // 7 and 3, the one at 3 is taken.
        if (best == nullptr || item->KeyboardLetter->UIIndex < best->KeyboardLetter->UIIndex)
            best = item;
    }
    return best;
}

bool PhysicalKeyboardInput::TypeLetter(char32_t letter) {
    if (!AcceptsInput()) return false;
    KeyboardLetterItem* tile = FindTile(letter);
    if (tile == nullptr) return false;
    // The letter is held from before the click, so the result is read from the same letter even if
    // the click changes the tile. A PutIndex of 0 or more means it now sits in a word.
    KeyboardLetter* typed = tile->KeyboardLetter;
    tile->OnClick();
    return typed->PutIndex >= 0;
}

int PhysicalKeyboardInput::OnTextInput(std::string_view utf8) {
    int placed = 0;
    // Every character repeats the full check, so if one letter opens a popup the rest of the text
    // is dropped. Characters without a free tile are skipped and not counted.
    for (char32_t character : ToU32(utf8)) {
        if (TypeLetter(character)) ++placed;
    }
    return placed;
}

bool PhysicalKeyboardInput::SendBackLastLetter() {
    if (!AcceptsInput()) return false;
    Word* word = SelectedWord();
    if (word == nullptr) return false;
    KeyboardLetter* last = nullptr;
    for (KeyboardLetter& letter : word->KeyboardLetters) {
        // A negative PutIndex means the letter is not on the board, and letters placed by a hint
        // stay put. With letters at 0, 1 and a hinted one at 2, the letter at 1 goes back.
        if (letter.PutIndex < 0 || letter.HintUsed) continue;
        if (last == nullptr || letter.PutIndex > last->PutIndex) last = &letter;
    }
    if (last == nullptr) return false;
    // The cell's own tap when it shows that tile, so it counts as activity too.
    BoardLetterItem* cell = Board->GetLetter(word->Index, last->PutIndex);
    if (cell != nullptr && cell->PlacedLetter() == last) {
        cell->OnClick();
    } else {
        GameController::Instance()->OnBoardLetterClicked(*word, last);
    }
    return last->PutIndex < 0;
}

bool PhysicalKeyboardInput::SelectNextWord() {
    if (!AcceptsInput()) return false;
    GameController* game = GameController::Instance();
    // This shared_ptr keeps the level, and with it the word reference used below, alive while the
    // tap runs.
    std::shared_ptr<Level> level = game->CurrentLevel();
    if (!level || level->Words.empty()) return false;
    auto count = static_cast<int>(level->Words.size());
    int selected = -1;
    for (int i = 0; i < count; ++i) {
        if (level->Words[static_cast<std::size_t>(i)].IsSelected) selected = i;
    }
    for (int step = 1; step <= count; ++step) {
        // Walks the words in a circle, starting after the selected one. With 4 words and index 2
        // selected it visits 3, 0, 1, 2; with none selected (-1) it visits 0, 1, 2, 3.
        Word& word = level->Words[static_cast<std::size_t>((selected + step + count) % count)];
        if (word.IsSelected || word.IsSolved()) continue;
        BoardLetterItem* cell = Board->GetLetter(word.Index, 0);
        // The first cell is tapped only when it is bound to this very word; otherwise the
        // controller gets the word with no letter.
        if (cell != nullptr && cell->Word == &word) {
            cell->OnClick();
        } else {
            game->OnBoardLetterClicked(word, nullptr);
        }
        return word.IsSelected;
    }
    return false;
}

bool PhysicalKeyboardInput::OnKeyDown(Key key) {
    switch (key) {
        case Key::Backspace:
            return SendBackLastLetter();
        case Key::Tab:
            return SelectNextWord();
    }
    return false;
}

}  // namespace pw
