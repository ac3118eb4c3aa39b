#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace pw {

class Button;
class CanvasGroup;
class KeyboardLetter;
class RectTransform;
class Text;

// One tile of the letter keyboard. It keeps its slot while its letter is on the
// board (only the letter fades out), and fades away for good when a hint removes
// its letter.
class KeyboardLetterItem : public Component {
public:
    // The tag of every tile fade, so a refresh can finish them all at once.
    static constexpr int AnimationId = 101;

    // Set by the layout.
    Text* KeyboardLetterText = nullptr;
    pw::Button* Button = nullptr;
    Color TutorialLetterColor = Color::White();
    RectTransform* Rect = nullptr;
    CanvasGroup* OpacityGroup = nullptr;
    float FadeAnimationDuration = 0.3f;

    pw::KeyboardLetter* KeyboardLetter = nullptr;  // the letter shown
    bool IsActive = false;                         // part of the current keyboard

    void UpdateRender(pw::KeyboardLetter* letter);
    void ChangeSize(Vector2 size);
    // Bound to the button: records activity and hands the tap to the game controller.
    void OnClick();

    void AnimateOnLetterPlaced();
    void AnimateOnLetterReturned();
    void AnimateOnLetterRemoved();

    // Free on the keyboard and tappable: on the keyboard and not under a hint.
    bool IsFree() const;
    bool AnimationsOn() const { return _animationsOn; }
    // Lets a spare tile drop a letter of a word that is no longer shown.
    void Clear() { KeyboardLetter = nullptr; }
    // Puts this tile's running fades at their end states.
    void CompleteFades();

protected:
    void Awake() override;
    void Start() override;

private:
    // Taken from the text the first time the tile is set up.
    void TakeCommonLetterColor();
    Color LetterColor() const;

    std::optional<Color> _commonLetterColor;
    // The fades started here; completing by handle leaves other tweens tagged
    // like them (the popups' animations) alone.
    std::vector<Tween> _fades;
    bool _animationsOn = true;
};

}  // namespace pw
