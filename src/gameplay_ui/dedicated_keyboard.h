#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/layout_group.h"

namespace pw {

class Canvas;
class CanvasGroup;
class KeyboardLetter;
class KeyboardLetterItem;
class Word;

// The selected word's letter tiles under the word board, in two centred rows of
// at most seven. The tile set is fixed by the layout; the keyboard sizes the tiles
// once from its own area, places them by their letters' display slots, refreshes
// them from the selected word, staggers their appearance and shuffles them.
class DedicatedKeyboard : public Component {
public:
    // A tile's place (relative to the keyboard's centre) and the slot that goes with it.
    using LetterPosition = std::pair<Vector2, int>;

    // Set by the layout.
    float SpacingX = 0.0f;
    float SpacingY = 0.0f;
    float MaxLetterSize = 150.0f;
    LayoutPadding Padding;
    float ShuffleAnimationDuration = 0.35f;
    float InitialLetterAnimationDurationOffset = 0.05f;
    std::vector<KeyboardLetterItem*> KeyboardLetterItems;  // in slot order of the list
    CanvasGroup* OpacityGroup = nullptr;

    // Measures the keyboard at the end of this frame, once layout has placed it.
    // The game screen calls it when it is set up.
    void StartMeasuring();
    // Measures now. Only the first measurement of a run is kept.
    void UpdateBoardSize();
    Vector2 CalculateLetterSize() const;

    // Refreshes the tiles from the selected word (none: nothing happens). An initial
    // render leaves them hidden for Appear or ShowKeyboardLetters.
    void UpdateRender(Word* selectedWord, bool initialRender);
    void SetLetterPosition(KeyboardLetterItem& item, int totalLetters);
    void Appear(bool animate);
    void ShowKeyboardLetters();
    void ShuffleLetters(bool animate);
    std::vector<LetterPosition> GetRandomLetterPositions() const;
    // Fades the whole keyboard out.
    void Hide();

    // World positions (interface space) of tiles.
    std::optional<Vector2> GetLetterPosition(int letterIndex) const;
    std::optional<Vector2> GetLetterPosition(const KeyboardLetter& letter) const;
    KeyboardLetterItem* GetKeyboardLetterItem(int letterIndex) const;

    void AnimateKeyboardPlacedLetter(int letterIndex);
    void AnimateKeyboardRemovedLetter(int letterIndex);
    void AnimateKeyboardReturnedLetter(int letterIndex);

    std::optional<Vector2> BoardSize() const { return _boardSize; }
    Vector2 LetterSize() const { return _letterSize; }
    bool IsShuffling() const { return _isAnimatingLetters; }
    bool IsAppearing() const { return _animatingLettersAppearance; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine MeasureRoutine();
    Routine AppearRoutine();
    bool ShowDueLetters();
    void StopShuffle();

    Canvas* _canvas = nullptr;
    Word* _currentWord = nullptr;
    bool _isAnimatingLetters = false;
    bool _animatingLettersAppearance = false;
    DateTime _startedShowingKeyboardLettersAt;
    std::optional<Vector2> _boardSize;
    Vector2 _letterSize;
    std::vector<Tween> _glides;
    bool _animationsOn = true;
};

// Builds the keyboard under `parent`: an object "Keyboard" that fills the parent
// (re-anchor it freely before the first measurement), with fourteen tiles
// "Keyboard/Key0".."Key13". The tile size comes from the keyboard's own rectangle,
// measured once (StartMeasuring, or on the first UpdateRender).
DedicatedKeyboard& BuildDedicatedKeyboard(GameObject& parent);

}  // namespace pw
