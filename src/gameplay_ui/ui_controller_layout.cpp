/*
 * Assembles the feedback controller's objects and hands them over through its public fields. Each
 * drawing layer is a stretched child of "Effects" with its own canvas, so sorting numbers decide
 * what covers what: point effects at 40 lie under stars at 49 and coins at 50. The controller is
 * added once the layers and the coin target exist, then receives references to them, the
 * templates, icons and ambient effects. The game screen is connected last, if one is found.
 */
#include <string>

#include "gameplay_ui/background_vfx_layout.h"
#include "gameplay_ui/background_vfx_preset.h"
#include "gameplay_ui/flying_reward_layout.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/point_effect_layout.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/vfx_item.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"

namespace pw {

namespace {

// A full-screen layer with its own sorting order that never catches touches.
RectTransform& Layer(GameObject& parent, const std::string& name, int sortingOrder) {
    // The canvas and the group sit on the same object, so whatever is later spawned under the
    // returned rect takes this sorting order and lets touches through to the screens below.
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    Canvas& canvas = rect.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = sortingOrder;
    CanvasGroup& group = rect.Owner().AddComponent<CanvasGroup>();
    group.Interactable = false;
    group.BlocksRaycasts = false;
    return rect;
}

}  // namespace

UIController& BuildUIController(GameObject& canvasRoot) {
    // The scope stays open until the function returns, so all the controller's fields are filled
    // inside it.
    ConstructionScope scope;
    RectTransform& root = RectTransform::Create("Effects", &canvasRoot);
    root.Stretch();

    RectTransform& vfx =
        Layer(root.Owner(), "BackgroundVfx", UIController::BackgroundVfxSortingOrder);
    RectTransform& points =
        Layer(root.Owner(), "PointEffects", UIController::PointEffectsSortingOrder);
    RectTransform& stars =
        Layer(root.Owner(), "AnimatedStars", UIController::AnimatedStarsSortingOrder);
    RectTransform& coins =
        Layer(root.Owner(), "AnimatedCoins", UIController::AnimatedCoinsSortingOrder);

    // The counters of the screens sit at the same place in the safe area.
    RectTransform& safe = RectTransform::Create("Safe", coins);
    // The coins layer covers the full screen, while the target must follow the safe area; this
    // extra stretched rect carries the inset without moving the layer itself.
    safe.Stretch();
    safe.Owner().AddComponent<SafeArea>();
    RectTransform& target = RectTransform::Create("CoinsTarget", safe);
    // Both anchors at (1, 1) pin the target to the top-right corner, so the position set below is
    // an offset from that corner and holds for any screen size.
    target.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    target.SetSizeDelta({80.0f, 80.0f});
    target.SetAnchoredPosition(CoinCounterOffset);

    UIController& controller = root.Owner().AddComponent<UIController>();
    controller.AnimatedCoinsContainer.Reset(&coins);
    controller.AnimatedStarsContainer.Reset(&stars);
    controller.DefaultAnimatedCoinsFinish.Reset(&target);
    controller.EffectsContainer.Reset(&points.Owner());
    controller.CoinTemplate = FlyingRewardLayout::Coin();
    controller.StarTemplate = FlyingRewardLayout::Star();
    controller.RevealLetterVfxTemplate = PointEffectLayout::RevealLetter();
    controller.RemoveLetterVfxTemplate = PointEffectLayout::RemoveLetter();
    controller.RevealWordVfxTemplate = PointEffectLayout::RevealWord();
    controller.CoinBlastVfxTemplate = PointEffectLayout::CoinBlast();
    controller.StarPopVfxTemplate = PointEffectLayout::StarPop();
    controller.RewardIcons = {{RewardType::Coins, "images/icons/coin.png"},
                              {RewardType::RevealLetterHints, "images/icons/lightbulb.png"},
                              {RewardType::RemoveLetterHints, "images/icons/eraser.png"},
                              {RewardType::RevealWordHints, "images/icons/magic-wand.png"}};
    // The effect objects live under the ambient layer; the list holds weak references and does not
    // keep them alive.
    for (VFXItem* item : BuildBackgroundVfx(vfx.Owner(), BackgroundVfxPreset::LoadDefault()))
        controller.BackgroundVFXList.emplace_back(item);

    // With no game screen yet, the board and keyboard references stay empty until
    // ConnectGameScreen is called.
    if (GameScreen* screen = GameObject::FindObjectOfType<GameScreen>(true)) {
        controller.ConnectGameScreen(*screen);
    }
    return controller;
}

}  // namespace pw
