/*
 * Renders one board cell from its word and the tile it is handed, and plays that cell's
 * animations. UpdateRender resets offset, opacity and tint, stores the tile, then lets ApplyColors
 * choose the gradient from the word's state; OnClick later passes the same stored tile to the game
 * controller. The filled and revealed pops both drive UIContainer's scale, so each stops the other
 * before it starts, while the wrong flash works on the background tint and the solved hop on the
 * container's offset. Word, Index and the widget pointers must be set before a refresh for it to
 * show anything.
 */
#include "gameplay_ui/board_letter_item.h"

#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/keyboard_letter.h"
#include "core/word.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/game_screen.h"
#include "platform/services/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// The effects controller decides once per run; without one, animations play.
bool AnimationsSetting() {
    return EffectsSettings::Animations().value_or(true);
}

void ApplyGradient(GradientEffect* effect, const GradientInfo& gradient) {
    if (effect == nullptr) return;
    effect->Start = gradient.StartColor;
    effect->End = gradient.EndColor;
}

// Looks up the parents first and falls back to the screen controller, so a cell outside the
// screen's hierarchy still finds it. Null when neither knows a game screen.
GameScreen* ScreenOf(const GameObject& object) {
    if (auto* screen = object.GetComponentInParent<GameScreen>()) return screen;
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr) return nullptr;
    return screens->GetScreen<GameScreen>();
}

}  // namespace

void BoardLetterItem::Awake() {
    // Cells are made and hidden in the same frame, so they may never start before
    // their first animation; take the setting now and again on start.
    _animationsOn = AnimationsSetting();
}

void BoardLetterItem::Start() {
    _animationsOn = AnimationsSetting();
}

char32_t BoardLetterItem::Character() const {
    // The 0 returned for a missing word or an index out of range equals neither the dash nor the
    // space, so UpdateRender takes no special path for it.
    if (Word == nullptr || Index < 0 || Index >= static_cast<int>(Word->Value.size())) return 0;
    return Word->Value[static_cast<std::size_t>(Index)];
}

// Index and the visuals stay as they were. With no word, Character gives 0, UpdateRender stops
// before the colours and OnClick does no more than record activity.
void BoardLetterItem::Clear() {
    Level.reset();
    Word = nullptr;
    _keyboardLetter = nullptr;
    IsActive = false;
}

void BoardLetterItem::ChangeSize(float size) {
    if (Rect != nullptr) Rect->SetSizeDelta({size, size});
}

void BoardLetterItem::UpdateRender(KeyboardLetter* keyboardLetter) {
    if (UIContainer != nullptr) UIContainer->SetAnchoredPosition({0.0f, 0.0f});
    // A cell without a button counts as interactable and is drawn at full opacity; ApplyColors
    // uses the same rule.
    bool interactable = Button == nullptr || Button->Interactable();
    if (OpacityGroup != nullptr) OpacityGroup->Alpha = interactable ? 1.0f : DisabledAlpha;
    // Also removes the red that AnimateWrong leaves behind, which with animations off is set at
    // once and has no tween to clear it.
    if (BackgroundImage != nullptr) BackgroundImage->SetColor(Color::White());

    float width = Rect != nullptr ? Rect->Size().x : BaseLetterSize;
    if (LetterText != nullptr && BaseLetterSize > 0.0f) {
        // The font follows the tile size and is cut to a whole number: an 80 wide cell gives 64 *
        // 0.8 = 51.2, so 51. The check above keeps a base size of 0 out of the division.
        LetterText->FontSize = static_cast<int>(BaseFontSize * (width / BaseLetterSize));
    }

    char32_t character = Character();
    if (character == U'-' && LetterText != nullptr) LetterText->SetText("-");
    if (character == U' ') IsActive = false;
    if (CurrentLetterIcon != nullptr) CurrentLetterIcon->SetActive(false);
    // Stored before the early return, so PlacedLetter and OnClick never keep a tile from an
    // earlier refresh, even on a space.
    _keyboardLetter = keyboardLetter;
    // ApplyColors dereferences Word without a check and relies on this return.
    if (character == U' ' || Word == nullptr) return;

    if (LetterText != nullptr) {
        if (keyboardLetter != nullptr) {
            LetterText->SetText(ToUtf8(keyboardLetter->Value));
        } else {
            LetterText->SetText(character == U'-' ? "-" : "");
        }
    }
    ApplyColors(keyboardLetter, character);
}

void BoardLetterItem::ApplyColors(const KeyboardLetter* keyboardLetter, char32_t character) {
    // Solved is tested before selected, so a solved word keeps its solved colours while selected
    // and never shows the current letter icon.
    if (Word->IsSolved()) {
        ApplyGradient(BackgroundGradient, Theme.SolvedGradient);
        return;
    }
    if (Word->IsSelected) {
        // Special characters count as hinted even with no tile on them.
        bool hinted = (keyboardLetter != nullptr && keyboardLetter->HintUsed) ||
                      GameSettings::IsSpecialChar(character);
        if (hinted) {
            ApplyGradient(BackgroundGradient, Theme.HintedGradient);
            return;
        }
        ApplyGradient(BackgroundGradient, Theme.SelectedGradient);
        bool interactable = Button == nullptr || Button->Interactable();
        // The icon marks the one cell where the next letter will land: it must be empty, tappable
        // and at the word's current letter index. UpdateRender has already switched the icon off,
        // so it needs no clearing in the other cases.
        if (keyboardLetter == nullptr && Index == Word->GetCurrentLetterIndex() && interactable &&
            CurrentLetterIcon != nullptr) {
            CurrentLetterIcon->SetActive(true);
        }
        return;
    }
    ApplyGradient(BackgroundGradient, Theme.CommonGradient);
}

void BoardLetterItem::OnClick() {
    // Comes before the word check, so a tap on a spare cell still counts as activity.
    if (GameScreen* screen = ScreenOf(Owner())) screen->UpdateLastActiveAt();
    if (Word == nullptr) return;
    if (GameController* game = GameController::Instance())
        game->OnBoardLetterClicked(*Word, _keyboardLetter);
}

void BoardLetterItem::RestartScaleAnimation() {
    // A pop that starts from a half-grown cell would settle at that size.
    _scaleTween.Kill();
    // Both tweens scale the same container; one left running would keep overwriting the scale set
    // below.
    _revealSequence.Kill();
    if (UIContainer != nullptr) UIContainer->SetLocalScale(1.0f);
}

void BoardLetterItem::AnimateFilled() {
    if (!_animationsOn || UIContainer == nullptr) return;
    RestartScaleAnimation();
    // Two yoyo loops are one way out and one way back: up to 1.3 in 0.15 s, then down to 1 in
    // another 0.15 s.
    _scaleTween = UIContainer->DOScale(FilledScale, FilledDuration).SetLoops(2, LoopType::Yoyo);
}

void BoardLetterItem::AnimateRevealed() {
    if (!_animationsOn || UIContainer == nullptr || OpacityGroup == nullptr) return;
    RestartScaleAnimation();
    // The cell stays invisible through the initial delay. With the default values it fades in from
    // 0.3 s to 0.5 s, while the pop grows and shrinks until 0.7 s.
    OpacityGroup->Alpha = 0.0f;
    _revealSequence = Sequence::Create();
    _revealSequence
        .Insert(RevealedInitialDelay,
                UIContainer->DOScale(RevealedScale, RevealedDuration).SetLoops(2, LoopType::Yoyo))
        .Insert(RevealedInitialDelay, OpacityGroup->DOFade(1.0f, RevealedDuration));
    _revealSequence.SetTarget(this);
}

void BoardLetterItem::AnimateWrong() {
    if (BackgroundImage == nullptr) return;
    _wrongTween.Kill();
    if (!_animationsOn) {
        // Without animations the red simply stays until the next UpdateRender turns the tint white
        // again.
        BackgroundImage->SetColor(Theme.WrongColor);
        return;
    }
    BackgroundImage->SetColor(Color::White());
    // The loop count has to be odd for the flash to end on the wrong colour: 7 loops of 0.1 s
    // finish on red after 0.7 s, and the completion step then decides whether the red stays.
    _wrongTween = BackgroundImage->DOColor(Theme.WrongColor, WrongDuration)
                      .SetLoops(WrongAnimationLoops, LoopType::Yoyo)
                      .OnComplete([this] {
                          // A wrong word still on the board keeps its red until a tile moves.
                          bool stillWrong =
                              Word != nullptr && Word->IsSelected && !Word->CanPutLetters();
                          if (!stillWrong) BackgroundImage->SetColor(Color::White());
                      });
}

void BoardLetterItem::AnimateSolved(bool solvedUsingHint) {
    if (!_animationsOn || UIContainer == nullptr) return;
    _solvedTween.Kill();
    float width = Rect != nullptr ? Rect->Size().x : BaseLetterSize;
    // The hop shrinks with the tile: on an 80 wide cell 10 becomes 8.
    float hop = BaseLetterSize > 0.0f ? SolvedAnimationDeltaY * (width / BaseLetterSize) : 0.0f;
    // Each cell waits a little longer than the one before it, so the hop travels along the word:
    // with the defaults, index 3 starts after 1.0 + 3 * 0.04 = 1.12 s.
    float delay =
        (solvedUsingHint ? SolvedAnimationHintInitialDelay : SolvedAnimationInitialDelay) +
        SolvedAnimationLetterDelay * static_cast<float>(Index);
    _solvedTween = UIContainer->DOAnchorPosY(hop, SolvedAnimationDuration)
                       .SetLoops(SolvedAnimationLoops, LoopType::Yoyo)
                       .SetDelay(delay)
                       .OnComplete([this] {
                           // Brings the cell to rest at its exact place, also when an odd loop
                           // count would end the hop raised.
                           UIContainer->SetAnchoredPosition({0.0f, 0.0f});
                       });
}

}  // namespace pw
