#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/hint_data.h"
#include "core/hint_type.h"
#include "core/reward.h"
#include "core/reward_icon.h"
#include "core/screen_names.h"
#include "core/vfx_names.h"
#include "frame/prefab.h"
#include "gameplay_ui/top_bar.h"
#include "platform/engine/math.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"
#include "platform/tween/sequence.h"
#include "platform/ui/sprite.h"

namespace pw {

struct CompletedLevelInfo;
class GameController;
struct HintApplied;

class DedicatedKeyboard;
class GameScreen;
class GraphicRequirementValidator;
class HintButton;
class ObjectPool;
class PraiseControl;
class RectTransform;
class ScratchProgressControl;
class ShowcasedControl;
class TutorialControl;
class UIBackground;
class VFXItem;
class Word;
class WordBoard;

// The game's one entry for visual feedback: game logic asks it for letter and
// word animations, flying coins and stars, the praise, point effects and the
// ambient background effect, without knowing the screens. It decides once, at
// creation, whether particle effects and animations run for the whole run.
class UIController : public SingletonComponent<UIController> {
public:
    // Canvas orders of the layers drawn around the screens (screens are at 0;
    // the tutorial lifts parts of the game screen to 3 over its dim at 2, and
    // showcased controls to 6 over the popups, which sort at PopupsSortingOrder).
    static constexpr int BackgroundSortingOrder = -10;
    static constexpr int BackgroundVfxSortingOrder = -5;
    static constexpr int TutorialOverlaySortingOrder = 2;
    static constexpr int LiftedSortingOrder = 3;
    static constexpr int PopupsSortingOrder = 5;
    static constexpr int ShowcasedSortingOrder = 6;
    static constexpr int PointEffectsSortingOrder = 40;
    static constexpr int AnimatedStarsSortingOrder = 49;
    static constexpr int AnimatedCoinsSortingOrder = 50;

    UIController();
    ~UIController() override;

    // The game screen's parts (set when the game screen is connected).
    WeakRef<pw::WordBoard> WordBoard;
    WeakRef<pw::DedicatedKeyboard> DedicatedKeyboard;
    WeakRef<pw::PraiseControl> PraiseControl;
    WeakRef<pw::ScratchProgressControl> ScratchProgressControl;
    WeakRef<pw::TutorialControl> TutorialControl;
    WeakRef<ShowcasedControl> RefillButtonShowcasedControl;
    WeakRef<pw::UIBackground> UIBackground;
    WeakRef<HintButton> RevealLetterHintButton;
    WeakRef<HintButton> RemoveLetterHintButton;
    WeakRef<HintButton> RevealWordHintButton;
    WeakRef<HintButton> ShuffleButton;
    // Layers the flying coins and stars are drawn in.
    WeakRef<RectTransform> AnimatedCoinsContainer;
    WeakRef<RectTransform> AnimatedStarsContainer;
    // The coin counter's place: where coins fly by default and stars always.
    WeakRef<RectTransform> DefaultAnimatedCoinsFinish;
    Prefab CoinTemplate;
    Prefab StarTemplate;
    int MaxAnimatedCoinsAmount = 5;
    std::vector<RewardIcon> RewardIcons;
    Prefab RevealLetterVfxTemplate;
    Prefab RemoveLetterVfxTemplate;
    Prefab RevealWordVfxTemplate;
    Prefab CoinBlastVfxTemplate;
    Prefab StarPopVfxTemplate;
    // Where point effects are drawn; interface objects must sit under a canvas.
    WeakRef<GameObject> EffectsContainer;
    std::vector<WeakRef<VFXItem>> BackgroundVFXList;
    // The device check; a real one is made at creation when the builder set none.
    std::unique_ptr<GraphicRequirementValidator> Validator;

    bool AnimationsOn() const { return _animationsOn; }
    bool VfxOn() const { return _vfxOn; }
    // Overwrite the two switches (components started later copy the new value).
    void SetAnimations(bool on);

    // Takes the references of the game screen's parts.
    void ConnectGameScreen(GameScreen& screen);

    // Forwarders to the board and keyboard.
    void AnimateSolvedWord(const Word& word, std::optional<HintType> usedHint);
    void AnimateWrongWord(const Word& word);
    void AnimateFilledLetter(int wordIndex, int letterIndex);
    void AnimateRevealedLetter(int wordIndex, int letterIndex);
    void AnimateKeyboardPlacedLetter(int letterIndex);
    void AnimateKeyboardRemovedLetter(int letterIndex);
    void AnimateKeyboardReturnedLetter(int letterIndex);
    void ShowPraise();
    // A refill was bought: the button goes, the gauge shows full, scratching resumes.
    void OnRefilled();
    void AnimateHintReward(const std::optional<Reward>& reward);
    std::shared_ptr<const Sprite> GetRewardSprite(RewardType type) const;
    std::vector<ShowcasedControl*> GetShowcasedHintButtons(const HintData& hint) const;
    std::vector<ShowcasedControl*> GetShowcasedHintButtons(
        const std::vector<HintData>* hints) const;

    // Coins fly from `from` (world positions) to `to`, or to the counter when
    // `to` is null; the balance has already been credited. At most
    // MaxAnimatedCoinsAmount coins fly. The counter steps as they land.
    Sequence AnimateCoins(int amount, Vector2 from, RectTransform* to, float startDelay,
                          float nextCoinDelay, float moveDuration);
    Sequence AnimateCoins(int amount, const std::vector<Vector2>& from, RectTransform* to,
                          float startDelay, float nextCoinDelay, float moveDuration);
    // The gauge's remaining stars fly to the counter, stepping it from the
    // previous balance to the new one.
    Sequence AnimateStars(int previousBalance, int afterBalance, float startDelay,
                          float nextStarDelay, float moveDuration);

    void ShowCoinBlastExplosionVfx(Vector2 position);
    void ShowStarPopVfx(Vector2 position);
    void ShowHintVfx(HintType type, Vector2 position);
    ObjectPool* GetVfxPool(HintType type) const;

    // Switches the ambient effect for a screen being shown.
    void SetBackgroundVfx(ScreenNames screen, bool on);
    // The effect the last SetBackgroundVfx chose (None when off).
    VFXNames ActiveBackgroundVfx() const { return _activeVfx; }

    ObjectPool* CoinPool() const { return _coinPool.get(); }
    ObjectPool* CoinBlastPool() const { return _coinBlastPool.get(); }
    ObjectPool* StarPopPool() const { return _starPopPool.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The animations of play, shown as the game controller reports it.
    void FollowGame(GameController& game);
    void ShowHint(const HintApplied& hint);
    void ShowLevelFinishing(GameController& game, const CompletedLevelInfo& info);

    Subscriptions _events;
    static void OnCoinLanded(std::optional<int> balance);
    GameObject* ShowPointEffect(ObjectPool* pool, Vector2 position);
    std::unique_ptr<ObjectPool> MakeEffectPool(const Prefab& prefab);

    bool _providesLevelProgress = false;
    bool _animationsOn = true;
    bool _vfxOn = true;
    VFXNames _activeVfx = VFXNames::None;
    std::unique_ptr<ObjectPool> _coinPool;
    std::unique_ptr<ObjectPool> _starPool;
    std::unique_ptr<ObjectPool> _revealLetterPool;
    std::unique_ptr<ObjectPool> _removeLetterPool;
    std::unique_ptr<ObjectPool> _revealWordPool;
    std::unique_ptr<ObjectPool> _coinBlastPool;
    std::unique_ptr<ObjectPool> _starPopPool;
};

// Builds the effects controller and its layers under the interface's root
// canvas: the ambient effects (sorting BackgroundVfxSortingOrder), the point
// effects, the flying stars and coins (above everything) and the coin target
// "CoinsTarget", a point at the top right of the safe area where the coin
// counters of the screens sit (at CoinCounterOffset from that corner). Call it
// inside the scene's construction scope, before or after BuildGameScreen: the
// two connect to each other whichever comes second.
UIController& BuildUIController(GameObject& canvasRoot);

// Where the coin counters' icons sit, from the top-right corner of the safe area.
inline constexpr Vector2 CoinCounterOffset = TopBar::CoinCentre;

}  // namespace pw
