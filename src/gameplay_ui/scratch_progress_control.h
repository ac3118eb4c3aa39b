#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/screen_names.h"
#include "features/tutorial_stage.h"
#include "frame/prefab.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Animator;
class Canvas;
class EraseProgress;
class GameObject;
class GameSettings;
class Level;
class ObjectPool;
class RectTransform;
class ScratchCard;
class ScratchCardManager;
class Text;
class UIImage;

// The scratch gauge under the photo: a bar that starts full and drains as the
// layer is scratched away, the stars sitting on it that pop when it falls below
// them, and the refill button that offers another stretch once the bar is empty
// and every star is gone. It connects the current level's layer (new, kept from
// earlier in the run, or restored from disk) to the scratch surface and turns
// every coverage report into gauge, star, sound, vibration and tutorial updates.
class ScratchProgressControl : public Component {
public:
    ScratchCardManager* Manager = nullptr;
    pw::Canvas* Canvas = nullptr;
    // The fill bar: its right anchor (a fraction of the gauge frame) is the gauge.
    RectTransform* ScratchProgressRt = nullptr;
    // The frame along which the stars sit.
    RectTransform* StarsContainerRt = nullptr;
    // One star; the layout gives GaugeStar's.
    Prefab StarTemplate;
    // The refill button's animations, with a "Bump" clip.
    Animator* RefillButtonAnimator = nullptr;
    // Shown only when a refill can be bought; its tap belongs to the game screen
    // (GameScreen.OnRefill), which binds it.
    GameObject* RefillButton = nullptr;
    Text* RefillPrice = nullptr;
    // Raised with the index of each star lost, highest first.
    Event<int> OnStarPopped;

    ScratchProgressControl();
    ~ScratchProgressControl() override;

    // The gauge strip filling `parent`, fed by `manager` (scratch_gauge_layout.cpp).
    static ScratchProgressControl& Create(RectTransform& parent, ScratchCardManager& manager);

    // Connects the current level's layer to the surface and lays out the stars,
    // the gauge, the refill button and the tutorial watch. Runs every time the
    // game screen shows a level.
    void Setup();
    // A coverage report of the surface.
    void OnScratchProgress(float progress);
    // The bar at 1 after a refill, else at `gaugeProgress`, else at the gauge of
    // the surface's current coverage.
    void UpdateGaugeProgress(bool justRefilled, std::optional<float> gaugeProgress = std::nullopt);
    void UpdateRefillButton();
    void UpdateStarsVisibility();
    void UpdateStarPositions();
    void UpdateTutorial();
    // The star objects shown now, in star order (where flying stars start).
    std::vector<GameObject*> GetActiveStars() const;
    // The player drags over the surface while scratching is off.
    void OnTryingToScratch();
    void OnScreenChanged(std::optional<ScreenNames> previous, ScreenNames next);

    // What the gauge shows, for the game screen and tests.
    float DisplayedGauge() const;
    bool IsRefillButtonShown() const;
    // Whether a tutorial scratch threshold is watched, and which.
    bool IsWatchingTutorialThreshold() const { return _detectTutorialScratchFill; }
    float TutorialThreshold() const { return _tutorialScratchFillThreshold; }
    const std::shared_ptr<Level>& CurrentLevel() const { return _currentLevel; }
    // The gauge value that ends a lesson's scratching stage: `first` while the
    // stage is ScratchToReveal, `second` in ScratchMore, nothing otherwise.
    static std::optional<float> TutorialThresholdFor(TutorialStage stage, float first,
                                                     float second);
    // Copied from UIController when created; tests switch it.
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ConnectLayer(Level& level);
    void EnsureStars(int count);
    float CurrentGauge() const;
    void PopStar(int index);
    void SetBarAnchor(float gauge);

    std::unique_ptr<ObjectPool> _starsPool;
    std::shared_ptr<Level> _currentLevel;
    std::vector<GameObject*> _stars;
    const GameSettings* _gameSettings = nullptr;
    bool _detectTutorialScratchFill = false;
    float _tutorialScratchFillThreshold = 0.0f;
    float _currentProgress = 0.0f;
    bool _animationsOn = true;
    EventToken _progressToken;
    EventToken _screenToken;
    WeakRef<EraseProgress> _subscribedProgress;
    WeakRef<ScratchCard> _subscribedCard;
};

}  // namespace pw
