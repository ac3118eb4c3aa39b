#pragma once

#include <memory>

#include "features/tutorial_stage.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/subscriptions.h"

namespace pw {

class Brush;
class EraseProgress;
class GameObject;
class Image;
class RectTransform;
class ScratchCard;

// Which of the card objects shows the layer. Every one is an interface object in
// this game; the choice only decides which one is switched on.
enum class ScratchCardRenderType {
    MeshQuad = 0,
    WorldSprite = 1,
    InterfaceImage = 2,
};

// Puts the scratch card together: hands the card its scratch-off picture, brush
// and coverage rule, switches on the card object of RenderType, and holds the
// game's rule for whether the player may scratch now (UpdateEnabled), which it
// applies by itself 5 s after it starts and every second after that. The rest of
// the game reaches it as the gauge's Manager (UIController's
// ScratchProgressControl->Manager).
class ScratchCardManager : public Component {
public:
    // What the scratch-enable rule looks at, gathered from the game's parts. A
    // part that does not exist stands aside (its test passes).
    struct EnableConditions {
        bool LoaderExists = false;
        bool LoaderHasLoaded = false;
        bool ShowingPopups = false;
        bool TermsAccepted = true;
        bool HasCurrentScreen = false;
        bool CurrentScreenIsGame = false;
        bool GameScreenFinishedRendering = true;
        bool HasLevel = false;
        bool LevelCompleted = false;
        bool HasLevelSave = false;
        bool IsTutorialLevel = false;
        bool TutorialStageAllowsScratching = true;
        float Gauge = 0.0f;  // of the surface's current coverage
    };

    ScratchCardRenderType RenderType = ScratchCardRenderType::InterfaceImage;
    // The scratch-off picture.
    std::shared_ptr<const Image> ScratchSurfaceSprite;
    // The picture has transparent parts: coverage then counts only where its
    // alpha exceeds MaskProgressCutOffValue.
    bool ScratchSurfaceSpriteHasAlpha = false;
    float MaskProgressCutOffValue = 0.33f;
    // The brush and its scale in picture pixels per brush pixel.
    std::shared_ptr<const Brush> EraseTexture;
    Vector2 EraseTextureScale{1.0f, 1.0f};
    ScratchCard* Card = nullptr;
    EraseProgress* Progress = nullptr;
    GameObject* MeshCard = nullptr;
    GameObject* SpriteCard = nullptr;
    GameObject* ImageCard = nullptr;
    // The rule's timer.
    float EnableRuleDelay = 5.0f;
    float EnableRuleInterval = 1.0f;

    // A manager with its card, meter and image card filling `parent`, with the
    // game's scratch-off picture and soft brush (scratch_card_layout.cpp).
    static ScratchCardManager& Create(RectTransform& parent);

    // What is left of the layer fades out over `seconds` (at once for 0), leaving
    // the whole picture; ShowLayer brings it back for the next level.
    void DissolveLayer(float seconds);
    void ShowLayer();
    // Switches the card's input on exactly when the rule passes.
    void UpdateEnabled();
    // The rule for the game as it stands now.
    EnableConditions GatherConditions() const;
    // 0 when scratching is allowed, else the number (1..7) of the first test of
    // the rule that fails: loader finished, no popup, terms accepted, on the
    // game screen once it has rendered, a level in play with its save, a
    // tutorial stage that scratches, gauge left.
    static int FirstFailingTest(const EnableConditions& conditions);
    static bool IsScratchingAllowed(const EnableConditions& conditions) {
        return FirstFailingTest(conditions) == 0;
    }
    // The lesson stages in which the tutorial level may be scratched.
    static bool StageAllowsScratching(TutorialStage stage);
    // UpdateEnabled on every live manager: for callers that do not hold one.
    static void UpdateAllEnabled();

protected:
    void Awake() override;
    void Start() override;

private:
    Subscriptions _gameEvents;
};

}  // namespace pw
