/*
 * Equips the card and decides when the player may scratch. Awake hands over picture, brush and
 * surface; Start then sets up a timer and a game event that both lead to UpdateEnabled. That takes
 * a snapshot of the game in a plain struct, runs it through ordered tests and switches the card's
 * input to match. DissolveLayer and ShowLayer stand apart from this: they change the opacity of
 * the image and leave the mask as it is.
 */
#include "gameplay_ui/scratch_card_manager.h"

#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/legal_controller.h"
#include "features/tutorial_controller.h"
#include "frame/loader.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/scratch_card.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/raw_image.h"

namespace pw {

void ScratchCardManager::Awake() {
    if (Card == nullptr) return;
    // A picture, brush or cut-off already set on the card wins over the manager's, but the brush
    // scale is overwritten in any case.
    if (!Card->ScratchSurface) Card->ScratchSurface = ScratchSurfaceSprite;
    if (!Card->Eraser) Card->Eraser = EraseTexture;
    Card->BrushScale = EraseTextureScale;
    if (!Card->ProgressCutOff && ScratchSurfaceSpriteHasAlpha) {
        Card->ProgressCutOff = MaskProgressCutOffValue;
    }
    if (Progress != nullptr && Progress->Card == nullptr) Progress->Card = Card;

    GameObject* chosen = nullptr;
    // Switches off the objects not picked and remembers the one that is. A null object is passed
    // over, so if the one for RenderType is missing, the card keeps the Surface it had.
    auto choose = [&chosen](GameObject* object, bool on) {
        if (object == nullptr) return;
        object->SetActive(on);
        if (on) chosen = object;
    };
    choose(MeshCard, RenderType == ScratchCardRenderType::MeshQuad);
    choose(SpriteCard, RenderType == ScratchCardRenderType::WorldSprite);
    choose(ImageCard, RenderType == ScratchCardRenderType::InterfaceImage);
    if (chosen != nullptr) Card->Surface = chosen;
}

void ScratchCardManager::Start() {
    // The timer picks up changes that raise no event subscribed to here, such as a popup closing
    // or another screen opening.
    InvokeRepeating([this] { UpdateEnabled(); }, EnableRuleDelay, EnableRuleInterval);
    if (GameController* game = GameController::TryInstance())
        _gameEvents.Add(game->OnScratchingChanged, [this] { UpdateEnabled(); });
}

void ScratchCardManager::DissolveLayer(float seconds) {
    RawImage* layer = ImageCard != nullptr ? ImageCard->GetComponent<RawImage>() : nullptr;
    if (layer == nullptr) return;
    if (seconds <= 0.0f) {
        layer->SetColor(layer->GetColor().WithAlpha(0.0f));
        return;
    }
    layer->DOFade(0.0f, seconds).SetEase(Ease::InQuad);
}

void ScratchCardManager::ShowLayer() {
    RawImage* layer = ImageCard != nullptr ? ImageCard->GetComponent<RawImage>() : nullptr;
    if (layer == nullptr) return;
    // Has to come before the colour is set, or a fade still running would pull the alpha back down
    // to 0.
    Tween::KillTarget(layer);
    layer->SetColor(layer->GetColor().WithAlpha(1.0f));
}

bool ScratchCardManager::StageAllowsScratching(TutorialStage stage) {
    return stage == TutorialStage::ScratchToReveal || stage == TutorialStage::ScratchMore ||
           stage == TutorialStage::TypeTheWord;
}

// The first failure decides the number: with a popup open and an empty gauge the result is 2, not
// 7.
int ScratchCardManager::FirstFailingTest(const EnableConditions& c) {
    if (c.LoaderExists && !c.LoaderHasLoaded) return 1;
    if (c.ShowingPopups) return 2;
    if (!c.TermsAccepted) return 3;
    if (c.HasCurrentScreen && (!c.CurrentScreenIsGame || !c.GameScreenFinishedRendering)) return 4;
    if (!c.HasLevel || c.LevelCompleted || !c.HasLevelSave) return 5;
    if (c.IsTutorialLevel && !c.TutorialStageAllowsScratching) return 6;
    // Written as a negation so that a gauge that is not a number fails as well as 0.
    if (!(c.Gauge > 0.0f)) return 7;
    return 0;
}

// A part that is absent leaves its fields at the struct's defaults. Without a level the early
// return keeps HasLevel false, so test 5 fails unless an earlier one does.
ScratchCardManager::EnableConditions ScratchCardManager::GatherConditions() const {
    EnableConditions c;
    if (Loader* loader = Loader::TryInstance()) {
        c.LoaderExists = true;
        c.LoaderHasLoaded = loader->HasLoaded;
    }
    if (PopupController* popups = PopupController::TryInstance())
        c.ShowingPopups = popups->IsShowingPopups();
    if (LegalController* legal = LegalController::TryInstance())
        c.TermsAccepted = legal->HasAcceptedTerms();
    if (ScreenController* screens = ScreenController::TryInstance()) {
        std::optional<ScreenNames> screen = screens->CurrentScreenId();
        c.HasCurrentScreen = screen.has_value();
        c.CurrentScreenIsGame = screen == ScreenNames::Game;
        // On another screen the cast gives null and the flag stays true; test 4 still fails there,
        // through CurrentScreenIsGame.
        if (auto* game = dynamic_cast<GameScreen*>(screens->CurrentScreen())) {
            c.GameScreenFinishedRendering = game->FinishedRendering();
        }
    }
    GameController* game = GameController::TryInstance();
    Level* level = game != nullptr ? game->CurrentLevel().get() : nullptr;
    if (level == nullptr) return c;
    c.HasLevel = true;
    c.LevelCompleted = level->IsCompleted();
    c.HasLevelSave = level->Progress != nullptr;
    c.IsTutorialLevel = level->IsTutorial();
    if (TutorialController* tutorial = TutorialController::TryInstance();
        c.IsTutorialLevel && tutorial) {
        c.TutorialStageAllowsScratching = StageAllowsScratching(tutorial->CurrentStage());
    }
    // Without a meter the gauge stays at 0, so test 7 keeps scratching off.
    if (c.HasLevelSave && Progress != nullptr) {
        c.Gauge = level->CalculateGaugeProgress(Progress->GetProgress());
    }
    return c;
}

void ScratchCardManager::UpdateEnabled() {
    if (Card == nullptr) return;
    Card->SetInputEnabled(IsScratchingAllowed(GatherConditions()));
}

void ScratchCardManager::UpdateAllEnabled() {
    for (ScratchCardManager* manager : GameObject::FindObjectsOfType<ScratchCardManager>()) {
        manager->UpdateEnabled();
    }
}

}  // namespace pw
