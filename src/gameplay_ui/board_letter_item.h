#pragma once

#include <memory>

#include "core/board_letter_theme.h"
#include "platform/engine/component.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace pw {

class Button;
class CanvasGroup;
class GradientEffect;
class KeyboardLetter;
class Level;
class RectTransform;
class Text;
class UIImage;
class Word;

// One square cell of the word board: one character position of one word. It shows
// the letter standing there (if any) in the colours of its word's state, marks the
// next free position of the selected word, and plays the cell animations.
class BoardLetterItem : public Component {
public:
    // Set by the layout.
    RectTransform* Rect = nullptr;         // the cell; its size is the tile size
    CanvasGroup* OpacityGroup = nullptr;   // the cell's opacity
    RectTransform* UIContainer = nullptr;  // carries offsets and scale during animations
    GradientEffect* BackgroundGradient = nullptr;
    pw::Button* Button = nullptr;  // the tap target
    Text* LetterText = nullptr;
    UIImage* BackgroundImage = nullptr;  // its tint flashes on a wrong word
    GameObject* CurrentLetterIcon = nullptr;

    float BaseFontSize = 64.0f;
    float BaseLetterSize = 100.0f;
    float DisabledAlpha = 0.5f;
    float SolvedAnimationDeltaY = 10.0f;
    float SolvedAnimationDuration = 0.1f;
    int SolvedAnimationLoops = 2;
    float SolvedAnimationLetterDelay = 0.04f;
    float SolvedAnimationInitialDelay = 1.0f;
    float SolvedAnimationHintInitialDelay = 1.0f;
    float FilledScale = 1.3f;
    float FilledDuration = 0.15f;
    float RevealedScale = 1.7f;
    float RevealedDuration = 0.2f;
    float RevealedInitialDelay = 0.3f;
    float WrongDuration = 0.1f;
    int WrongAnimationLoops = 7;

    std::shared_ptr<pw::Level> Level;
    pw::Word* Word = nullptr;  // null for a spare cell beyond the level
    int Index = 0;             // character position in the word
    BoardLetterTheme Theme;
    // Takes part in the board: false for spare cells and for spaces.
    bool IsActive = false;

    void ChangeSize(float size);
    // Refreshes the cell with the tile standing on it, or with none.
    void UpdateRender(KeyboardLetter* keyboardLetter);
    // Bound to the button: records activity and hands the tap to the game controller.
    void OnClick();

    void AnimateFilled();
    void AnimateRevealed();
    void AnimateWrong();
    void AnimateSolved(bool solvedUsingHint);

    KeyboardLetter* PlacedLetter() const { return _keyboardLetter; }
    bool AnimationsOn() const { return _animationsOn; }
    // The cell's character, or 0 for a spare cell.
    char32_t Character() const;
    // Forgets the level, for a spare cell beyond the level shown.
    void Clear();

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyColors(const KeyboardLetter* keyboardLetter, char32_t character);
    void RestartScaleAnimation();

    KeyboardLetter* _keyboardLetter = nullptr;
    bool _animationsOn = true;
    Tween _scaleTween;
    Sequence _revealSequence;
    Tween _wrongTween;
    Tween _solvedTween;
};

}  // namespace pw
