/*
 * Draws the tutorial overlay: a dim, a tip and a pointing finger, with the game controls in use
 * lifted above the dim by sorting order. Stage changes are ignored until the overlay is set up;
 * after that each one goes to RenderCurrentStage, which changes only some parts and leaves the
 * rest as the stage before left them. ShowSelectWordTutorial and HideTutorial use the same parts
 * outside the stages. Fades finish in callbacks that hold weak references, because their targets
 * may be gone by then.
 */
#include "gameplay_ui/tutorial_control.h"

#include "core/game_controller.h"
#include "core/level.h"
#include "core/word.h"
#include "features/tutorial_controller.h"
#include "frame/canvas_object.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/engine/next_frame.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

UIController* Effects() {
    return UIController::TryInstance();
}

}  // namespace

void TutorialControl::Awake() {
    // Kept before any fade touches the dim, so that ShowDim can bring back the laid-out alpha
    // after a fade to 0.
    if (UIImage* dim = OverlayBackground.Get()) _initialDimAlpha = dim->GetColor().a;
}

void TutorialControl::Start() {
    if (UIController* effects = Effects()) _animationsOn = effects->AnimationsOn();
    // Each new stage is drawn once the overlay has its level; until then the
    // level's first render draws whatever stage is current.
    if (TutorialController* tutorial = TutorialController::TryInstance()) {
        _stageChanges.Add(tutorial->OnStageChanged, [this](TutorialStage) {
            if (!IsSetUp()) return;
            ScratchCardManager::UpdateAllEnabled();
            RenderCurrentStage();
        });
    }
}

void TutorialControl::OnDestroy() {
    // The stage handler captures this and must not outlive the component.
    _stageChanges.Clear();
}

// Stays true during the fade in HideControl, since the root is switched off only when that fade
// completes.
bool TutorialControl::IsVisible() const {
    GameObject* root = Root.Get();
    return root != nullptr && root->ActiveSelf();
}

// A missing part or canvas is skipped. The override stays on even when order 0 puts a part back,
// so lifting and returning differ only in the number.
void TutorialControl::SetOrder(const WeakRef<CanvasObject>& part, int order) {
    CanvasObject* object = part.Get();
    if (object == nullptr) return;
    if (Canvas* canvas = object->Canvas.Get()) {
        canvas->OverrideSorting = true;
        canvas->SortingOrder = order;
    }
}

void TutorialControl::SetTipTerm(const char* term) {
    if (LocalizedText* text = TutorialTipText.Get()) text->SetTerm(term);
}

// Undoes both effects of a finished fade-out, which leaves the dim inactive and at alpha 0.
void TutorialControl::ShowDim() {
    if (UIImage* dim = OverlayBackground.Get()) {
        dim->Owner().SetActive(true);
        dim->SetColor(dim->GetColor().WithAlpha(_initialDimAlpha));
    }
}

void TutorialControl::Setup(std::shared_ptr<Level> level) {
    // Only the first call counts; later ones return here and leave the first level in place.
    if (_setUp) return;
    _setUp = true;
    _level = level;
    if (GameObject* root = Root.Get()) root->SetActive(true);
    if (CanvasGroup* overlay = OverlayCg.Get()) {
        overlay->Owner().SetActive(true);
        if (_animationsOn) {
            // Set to 0 first so the fade starts from transparent, whatever alpha was left before.
            overlay->Alpha = 0.0f;
            overlay->DOFade(1.0f, AnimationDuration);
        } else {
            overlay->Alpha = 1.0f;
        }
    }
    ShowDim();
}

// Always starts the tip over from transparent when animated. Stages that only change the text call
// SetTipTerm alone, so the tip does not blink.
void TutorialControl::ShowTip() {
    CanvasObject* tip = TutorialTip.Get();
    if (tip == nullptr) return;
    tip->Owner().SetActive(true);
    CanvasGroup* group = tip->Cg.Get();
    if (group == nullptr) return;
    if (_animationsOn) {
        group->Alpha = 0.0f;
        group->DOFade(1.0f, AnimationDuration);
    } else {
        group->Alpha = 1.0f;
    }
}

// Unlike ShowTip, starts from the current alpha and leaves the tip object active, even at 0.
void TutorialControl::FadeTipTo(float alpha) {
    CanvasObject* tip = TutorialTip.Get();
    CanvasGroup* group = tip != nullptr ? tip->Cg.Get() : nullptr;
    if (group == nullptr) return;
    if (_animationsOn) {
        group->DOFade(alpha, AnimationDuration);
    } else {
        group->Alpha = alpha;
    }
}

// The finger goes at once; the root waits for the tip's fade, or goes at once when there is no
// group to fade or animations are off.
void TutorialControl::HideControl() {
    HideFinger();
    CanvasObject* tip = TutorialTip.Get();
    CanvasGroup* group = tip != nullptr ? tip->Cg.Get() : nullptr;
    // The callback captures this copy rather than the control, so it stays valid if the control is
    // destroyed during the fade.
    WeakRef<GameObject> root = Root;
    if (_animationsOn && group != nullptr) {
        group->DOFade(0.0f, AnimationDuration).OnComplete([root] {
            if (GameObject* r = root.Get()) r->SetActive(false);
        });
        return;
    }
    if (group != nullptr) group->Alpha = 0.0f;
    if (GameObject* r = root.Get()) r->SetActive(false);
}

void TutorialControl::ShowFinger(const char* trigger) {
    RectTransform* finger = FingerRt.Get();
    if (finger == nullptr) return;
    finger->Owner().SetActive(true);
    // Last among its siblings, the finger is drawn over them.
    finger->Owner().SetAsLastSibling();
    if (trigger == nullptr) return;
    if (Animator* animator = FingerAnimator.Get()) animator->SetTrigger(trigger);
}

void TutorialControl::HideFinger() {
    if (RectTransform* finger = FingerRt.Get()) finger->Owner().SetActive(false);
}

// An empty position leaves the finger where it is, so callers can pass on a lookup that found
// nothing.
void TutorialControl::MoveFinger(std::optional<Vector2> world) {
    RectTransform* finger = FingerRt.Get();
    if (finger == nullptr || !world) return;
    finger->SetPosition(*world);
}

Routine TutorialControl::MoveFingerToPhotoLater() {
    // The photo's place is settled by the layout of the frame it was lifted in.
    co_await NextFrame();
    // The middle of the picture, whatever the pivot of its frame.
    if (CanvasObject* photo = Photo.Get()) {
        if (RectTransform* rect = photo->Rt.Get()) MoveFinger(rect->WorldRect().Center());
    }
}

// Each case changes only what its stage needs, so stages build on those drawn before. For example,
// the tip is lifted and faded in only under ScratchToReveal, and later cases just swap its text.
void TutorialControl::RenderCurrentStage() {
    TutorialController* tutorial = TutorialController::TryInstance();
    if (tutorial == nullptr) return;
    // Empty when the level no longer exists; only WrongWord uses it, and it then leaves the finger
    // unmoved.
    std::shared_ptr<Level> level = _level.lock();
    switch (tutorial->CurrentStage()) {
        case TutorialStage::ScratchToReveal:
            SetOrder(Photo, UIController::LiftedSortingOrder);
            SetOrder(TutorialTip, UIController::LiftedSortingOrder);
            SetTipTerm("tutorial/scratchtoreveal");
            ShowTip();
            ShowFinger(nullptr);
            // Started only while the component can run routines; otherwise the finger appears
            // without being moved.
            if (IsActiveAndEnabled()) StartRoutine(MoveFingerToPhotoLater());
            if (Animator* animator = FingerAnimator.Get()) animator->SetTrigger("Scratching");
            break;
        case TutorialStage::ScratchMore:
            SetTipTerm("tutorial/scratchmore");
            break;
        case TutorialStage::TapOnKeyboard: {
            // The photo returns to order 0 as the keyboard is lifted, so the control in use is the
            // one above the dim. TapToRemove makes the same swap from keyboard to word board.
            SetOrder(Photo, 0);
            SetOrder(DedicatedKeyboard, UIController::LiftedSortingOrder);
            SetTipTerm("tutorial/taptheletter");
            ShowFinger("Pointing");
            auto* keyboard = DedicatedKeyboard.Get();
            if (keyboard != nullptr) {
                if (auto* control =
                        keyboard->Owner().GetComponentInChildren<pw::DedicatedKeyboard>()) {
                    MoveFinger(control->GetLetterPosition(0));
                }
            }
            break;
        }
        case TutorialStage::TapToRemove: {
            SetOrder(WordBoard, UIController::LiftedSortingOrder);
            SetOrder(DedicatedKeyboard, 0);
            SetTipTerm("tutorial/taptoremove");
            if (CanvasObject* board = WordBoard.Get()) {
                if (auto* control = board->Owner().GetComponentInChildren<pw::WordBoard>()) {
                    // The finger is only moved here; it is still showing from TapOnKeyboard.
                    MoveFinger(control->GetLetterPosition(0, 0));
                }
            }
            break;
        }
        case TutorialStage::TypeTheWord: {
            HideFinger();
            SetTipTerm("tutorial/trytotype");
            UIImage* dim = OverlayBackground.Get();
            // A dim that is already off is left alone. The tip stays up with its new text, as only
            // the dim goes away in this stage.
            if (dim != nullptr && dim->Owner().ActiveSelf()) {
                if (_animationsOn) {
                    WeakRef<UIImage> dimRef(dim);
                    dim->DOFade(0.0f, AnimationDuration).OnComplete([dimRef] {
                        if (UIImage* d = dimRef.Get()) d->Owner().SetActive(false);
                    });
                } else {
                    dim->SetColor(dim->GetColor().WithAlpha(0.0f));
                    dim->Owner().SetActive(false);
                }
            }
            break;
        }
        case TutorialStage::WrongWord: {
            SetTipTerm("tutorial/wrongword");
            if (CanvasObject* board = WordBoard.Get(); board != nullptr && level) {
                if (auto* control = board->Owner().GetComponentInChildren<pw::WordBoard>()) {
                    // Moved before ShowFinger, because TypeTheWord hid the finger and it should
                    // reappear already at the wrong letter.
                    MoveFinger(control->GetLetterPosition(0, level->GetFirstWrongLetterIndex()));
                }
            }
            ShowFinger("Pointing");
            break;
        }
        case TutorialStage::StarsExplanation:
            // Every lifted part goes back to order 0 before the popup opens, so none is left at
            // the lifted order behind it.
            ReturnGameControls();
            HideControl();
            if (PopupController* popups = PopupController::TryInstance()) {
                popups->Show(PopupNames::TutorialStarsExplanation);
            }
            break;
        case TutorialStage::Victory:
            HideControl();
            break;
        // Nothing is drawn for these two; the overlay stays as it was.
        case TutorialStage::LoadingScreen:
        case TutorialStage::Next:
            break;
    }
}

// Does not go through Setup, so it switches on the root and the overlay itself and sets the alpha
// straight to 1. It also asks GameController for the level instead of using _level, which only
// Setup fills here.
void TutorialControl::ShowSelectWordTutorial() {
    ShowingSelectWordTutorial = true;
    if (GameObject* root = Root.Get()) root->SetActive(true);
    if (CanvasGroup* overlay = OverlayCg.Get()) {
        overlay->Owner().SetActive(true);
        overlay->Alpha = 1.0f;
    }
    ShowDim();
    SetTipTerm("tutorial/tapontheword");
    SetOrder(TutorialTip, UIController::LiftedSortingOrder);
    SetOrder(WordBoard, UIController::LiftedSortingOrder);
    ShowTip();
    GameController* game = GameController::TryInstance();
    if (game != nullptr && game->CurrentLevel()) {
        if (Word* word = game->CurrentLevel()->GetFirstNotSelectedWord()) {
            if (CanvasObject* board = WordBoard.Get()) {
                if (auto* control = board->Owner().GetComponentInChildren<pw::WordBoard>()) {
                    MoveFinger(control->GetWordPosition(*word));
                }
            }
        }
    }
    // With animations off the finger is shown but no trigger is set.
    ShowFinger(_animationsOn ? "Pointing" : nullptr);
}

// The root goes off when the dim's fade completes, or at once when there is no dim or no
// animation. The popup is requested straight away, without waiting for the fades.
void TutorialControl::HideTutorial() {
    ShowingSelectWordTutorial = false;
    HideFinger();
    ReturnGameControls();
    UIImage* dim = OverlayBackground.Get();
    WeakRef<GameObject> root = Root;
    if (_animationsOn) {
        FadeTipTo(0.0f);
        if (dim != nullptr) {
            dim->DOFade(0.0f, AnimationDuration).OnComplete([root] {
                if (GameObject* r = root.Get()) r->SetActive(false);
            });
        } else if (GameObject* r = root.Get()) {
            r->SetActive(false);
        }
    } else {
        FadeTipTo(0.0f);
        if (GameObject* r = root.Get()) r->SetActive(false);
    }
    // Both arguments are ignored, so the recheck is the same however the popup was closed.
    PopupClosed recheck = [](bool, const std::optional<PopupData>&) {
        ScratchCardManager::UpdateAllEnabled();
    };
    if (PopupController* popups = PopupController::TryInstance()) {
        popups->Show(PopupNames::DailyPuzzleFinish, std::nullopt, recheck);
    }
}

// Resets all four parts whether or not they were lifted, so callers need not know which stage was
// drawn last.
void TutorialControl::ReturnGameControls() {
    SetOrder(Photo, 0);
    SetOrder(WordBoard, 0);
    SetOrder(DedicatedKeyboard, 0);
    SetOrder(TutorialTip, 0);
}

}  // namespace pw
