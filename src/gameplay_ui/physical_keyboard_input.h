#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace pw {

class DedicatedKeyboard;
class KeyboardLetterItem;
class WordBoard;
class Word;

// Lets a desktop player type: a typed letter taps the first free keyboard tile
// showing it (ignoring case, accented letters included), Backspace sends the
// selected word's last hand-placed tile back, Tab selects the next unsolved word.
// Each goes through the same controller operations as the matching tap, and only
// while a tap could reach the tiles (game screen current, no popup, not blocked).
class PhysicalKeyboardInput : public Component {
public:
    enum class Key { Backspace, Tab };

    // Set by whoever places it next to the board and the keyboard.
    WordBoard* Board = nullptr;
    DedicatedKeyboard* Keyboard = nullptr;

    // Text as a window's text input delivers it (UTF-8); each character is typed.
    // Returns how many characters placed a tile.
    int OnTextInput(std::string_view utf8);
    // Returns whether the key did something.
    bool OnKeyDown(Key key);

    bool TypeLetter(char32_t letter);
    bool SendBackLastLetter();
    bool SelectNextWord();

    // The tile a typed letter would tap: the first free one, in reading order
    // (top row left to right, then the bottom row).
    KeyboardLetterItem* FindTile(char32_t letter) const;
    // Whether a tap could reach the board and keyboard now.
    bool AcceptsInput() const;

protected:
    // Reads what the window delivered this frame.
    void Update() override;

private:
    Word* SelectedWord() const;
};

// Places the typing support next to a board and a keyboard (on `owner`).
PhysicalKeyboardInput& AddPhysicalKeyboardInput(GameObject& owner, WordBoard& board,
                                                DedicatedKeyboard& keyboard);

}  // namespace pw
