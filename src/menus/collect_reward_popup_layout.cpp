/*
 * Builds the reward dialog on the shared dialog frame: badge, title, prize on a halo, amount, joke
 * and collect button. The popup component is added to the frame's root after them and receives the
 * widgets it fills when shown.
 */
#include "frame/palette.h"
#include "menus/collect_reward_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

CollectRewardPopup& BuildCollectRewardPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "CollectRewardPopup", {880.0f, 1100.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "gift", Palette::Unlock);
    DialogTitle(card, "collectreward/title");

    // A soft halo behind the prize.
    RectTransform& halo =
        Placed("Halo", card, {0.5f, 1.0f}, {0.0f, -390.0f}, {330.0f, 330.0f}, CentrePivot);
    // A radius of 165 on a size of 330 gives a circle. Halo and icon share the centre at 390, so
    // the halo ends at 555, just above the amount at 570.
    Panel(halo, Color::FromBytes(255, 236, 179), 165);
    RectTransform& iconRect =
        Placed("Icon", card, {0.5f, 1.0f}, {0.0f, -390.0f}, {230.0f, 230.0f}, CentrePivot);
    UIImage& icon = Picture(iconRect, "");

    RectTransform& amountRect = TopBand("Amount", card, 570.0f, 120.0f, 80.0f, 80.0f);
    Text& amount = StyledLabel(amountRect, 104, Palette::Ink, TextAnchor::MiddleCenter);
    amount.SetText("0");

    RectTransform& jokeRect = TopBand("Joke", card, 690.0f, 170.0f, 80.0f, 80.0f);
    Text& joke = StyledLabel(jokeRect, 38, Palette::SoftInk, TextAnchor::MiddleCenter, false);

    UIButton& collect = DialogButton(card, "Collect", Palette::Play, "common/collect", 60.0f);

    auto& popup = frame.Root->Owner().AddComponent<CollectRewardPopup>();
    AttachFrame(popup, frame);
    // The back button must not skip OnCollect, which plays the reward's effect; a tap on the
    // background does go through it.
    popup.CanBeHiddenByBackButton = false;
    popup.AmountText = &amount;
    popup.RewardIcon = &icon;
    popup.JokeText = &joke;
    collect.OnClick += [&popup] { popup.OnCollect(); };
    return popup;
}

}  // namespace pw
