/*
 * Shows one keyboard letter on a tile and fades it as the letter is placed, returned or removed.
 * UpdateRender finishes running fades and then sets text, colour, visibility and opacity from the
 * letter's state, so an animation has to start after the refresh it belongs to. Taps go from
 * OnClick to the game controller, which gets the letter itself.
 */
#include "gameplay_ui/keyboard_letter_item.h"

#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/game_screen.h"
#include "platform/services/text.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

namespace {

// The effects controller decides once per run; without one, animations play.
bool AnimationsSetting() {
    return EffectsSettings::Animations().value_or(true);
}

// Looks up the parents first and falls back to the screen controller; the result is null when
// neither knows a game screen.
GameScreen* ScreenOf(const GameObject& object) {
    if (auto* screen = object.GetComponentInParent<GameScreen>()) return screen;
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr) return nullptr;
    return screens->GetScreen<GameScreen>();
}

}  // namespace

void KeyboardLetterItem::Awake() {
    // Tiles are hidden in the frame they are made; do not wait for a start.
    _animationsOn = AnimationsSetting();
}

void KeyboardLetterItem::Start() {
    _animationsOn = AnimationsSetting();
    TakeCommonLetterColor();
}

// Remembers the colour once, before UpdateRender first recolours the text; taken later, it could
// be the tutorial colour or a half-faded one.
void KeyboardLetterItem::TakeCommonLetterColor() {
    if (_commonLetterColor || KeyboardLetterText == nullptr) return;
    _commonLetterColor = KeyboardLetterText->GetColor();
}

Color KeyboardLetterItem::LetterColor() const {
    if (KeyboardLetter != nullptr && KeyboardLetter->HighlightedByTutorial)
        return TutorialLetterColor;
    return _commonLetterColor.value_or(Color::Black());
}

// A PutIndex of -1 means the letter is still on the keyboard and not on the board.
bool KeyboardLetterItem::IsFree() const {
    return KeyboardLetter != nullptr && KeyboardLetter->PutIndex == -1 && !KeyboardLetter->HintUsed;
}

void KeyboardLetterItem::ChangeSize(Vector2 size) {
    if (Rect != nullptr) Rect->SetSizeDelta(size);
}

void KeyboardLetterItem::UpdateRender(pw::KeyboardLetter* letter) {
    TakeCommonLetterColor();
    // A fade still running would overwrite the refreshed look on its next step.
    if (_animationsOn) CompleteFades();
    KeyboardLetter = letter;
    // With no letter the tile keeps its last look; just the pointer is cleared.
    if (letter == nullptr) return;
    if (Button != nullptr) Button->SetInteractable(letter->PutIndex == -1 && !letter->HintUsed);
    if (KeyboardLetterText != nullptr) {
        KeyboardLetterText->SetText(letter->RemovedByHint() ? "" : ToUtf8(letter->Value));
        KeyboardLetterText->SetColor(LetterColor());
        KeyboardLetterText->Owner().SetActive(letter->PutIndex == -1);
    }
    if (OpacityGroup != nullptr) OpacityGroup->Alpha = 1.0f;
}

// The list is moved out first, so a fade started while these complete goes into the emptied member
// and not into the vector being walked.
void KeyboardLetterItem::CompleteFades() {
    std::vector<Tween> fades = std::move(_fades);
    _fades.clear();
    for (Tween& fade : fades)
        fade.Complete();
}

void KeyboardLetterItem::OnClick() {
    if (GameScreen* screen = ScreenOf(Owner())) screen->UpdateLastActiveAt();
    if (KeyboardLetter == nullptr) return;
    if (GameController* game = GameController::Instance())
        game->OnKeyboardLetterClick(*KeyboardLetter);
}

void KeyboardLetterItem::AnimateOnLetterPlaced() {
    if (!_animationsOn || KeyboardLetterText == nullptr) return;
    // UpdateRender deactivates the text of a placed letter, so it is switched on again to be seen
    // fading.
    KeyboardLetterText->Owner().SetActive(true);
    _fades.push_back(KeyboardLetterText->DOFade(0.0f, FadeAnimationDuration).SetId(AnimationId));
}

void KeyboardLetterItem::AnimateOnLetterReturned() {
    if (!_animationsOn || KeyboardLetterText == nullptr) return;
    // The target alpha is taken from the colour before the text is made transparent.
    Color color = LetterColor();
    KeyboardLetterText->SetColor(color.WithAlpha(0.0f));
    KeyboardLetterText->Owner().SetActive(true);
    _fades.push_back(KeyboardLetterText->DOFade(color.a, FadeAnimationDuration).SetId(AnimationId));
}

void KeyboardLetterItem::AnimateOnLetterRemoved() {
    if (!_animationsOn || OpacityGroup == nullptr) return;
    Owner().SetActive(true);
    _fades.push_back(OpacityGroup->DOFade(0.0f, FadeAnimationDuration).SetId(AnimationId));
}

}  // namespace pw
