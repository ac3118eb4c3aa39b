/*
 * Shows house ads on an overlay and reports back to the ad network when they end. Awake registers
 * a callback with the network, which leads to Present; Present picks what to promote, and Update
 * then advances the clock until OnClose is allowed. The stored close callback doubles as the
 * "showing" flag. Finish and OnDestroy both take it out before calling it, so one ad is answered
 * once.
 */
#include "menus/house_ad_presenter.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "features/daily_puzzle_controller.h"
#include "menus/album_item.h"
#include "platform/engine/time.h"
#include "platform/render/input_events.h"
#include "platform/services/ads_sdk.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

constexpr const char* DailyPromotion = "daily";
// Drawn at the ad frame's square shape, unlike the tall daily backdrop.
constexpr const char* DailyPicture = "images/ads/daily.png";
constexpr GradientInfo DailyColors{Color::FromBytes(255, 183, 77), Color::FromBytes(244, 99, 62)};

HouseAdsSdk* HouseNetwork() {
    // Null when another ad network is in use; the presenter then registers nothing.
    return dynamic_cast<HouseAdsSdk*>(&AdsSdk::Instance());
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void HouseAdPresenter::Awake() {
    SetActive(Overlay.Get(), false);
    HouseAdsSdk* network = HouseNetwork();
    if (network == nullptr) return;
    // Weak, because the network may keep the callback longer than the scene keeps this component.
    WeakRef<HouseAdPresenter> self(this);
    network->SetPresenter([self](const HouseAd& ad, std::function<void(bool)> close) {
        // Gone with its scene: the ad closes at once, as with no presenter.
        if (HouseAdPresenter* presenter = self.Get()) {
            presenter->Present(ad, std::move(close));
        } else if (close) {
            close(true);
        }
    });
    _presenting = true;
}

void HouseAdPresenter::OnDestroy() {
    if (_presenting) {
        if (HouseAdsSdk* network = HouseNetwork()) network->SetPresenter(nullptr);
        _presenting = false;
    }
    // An ad still up would leave the network waiting for its close for good.
    std::function<void(bool)> close = std::move(_close);
    // Emptied before the call below, so IsShowing is already false if the callback comes back
    // here.
    _close = nullptr;
    CaptureKeys(false);
    if (close) close(false);
}

void HouseAdPresenter::Present(const HouseAd& ad, std::function<void(bool watched)> close) {
    // An ad still up is ended as not watched first; otherwise its callback would be overwritten
    // and never called.
    if (IsShowing()) Finish(false);
    _ad = ad;
    _close = std::move(close);
    _elapsed = 0.0f;
    ChoosePromotion();
    // Counted after the choice, so the first ad is chosen with 0.
    ++_shown;
    bool rewarded = ad.Kind == HouseAd::Format::RewardedVideo;
    SetActive(RewardBadge.Get(), rewarded);
    SetActive(ProgressTrack.Get(), rewarded);
    if (LocalizedText* reward = RewardText.Get()) {
        GameController* game = GameController::TryInstance();
        // Without a game controller the badge shows 0.
        int coins = game != nullptr ? game->GameSettings().WatchVideoReward : 0;
        reward->SetParameter("VALUE", fmt::format("{}", coins));
    }
    SetActive(Overlay.Get(), true);
    CaptureKeys(true);
    if (CanvasGroup* group = OverlayGroup.Get()) {
        group->Alpha = 0.0f;
        group->DOFade(1.0f, 0.2f).SetUpdate(true);
    }
    // Sets the countdown, close button and bar for zero elapsed time, so nothing from the last ad
    // is left on screen.
    Refresh();
}

void HouseAdPresenter::ChoosePromotion() {
    // Never what the player is playing or has just finished: that level's
    // album, or the daily puzzle while it is played or once it is solved today.
    GameController* game = GameController::TryInstance();
    const Level* playing = game != nullptr ? game->CurrentLevel().get() : nullptr;
    std::vector<std::shared_ptr<Album>> albums;
    if (game != nullptr) {
        for (const auto& album : game->Albums()) {
            if (!album || album->Info.IsTutorialAlbum) continue;
            // A daily puzzle in play rules out no album; only an ordinary level rules out its own.
            if (playing != nullptr && !playing->IsDailyPuzzle && playing->Album == album.get())
                continue;
            albums.push_back(album);
        }
    }
    DailyPuzzleController* daily = DailyPuzzleController::TryInstance();
    bool dailySolved = daily != nullptr && daily->GetAvailability() == Availability::NotReadyYet;
    bool dailyAllowed = !dailySolved && !(playing != nullptr && playing->IsDailyPuzzle);
    // Every third ad is the daily puzzle; the others walk through the albums.
    bool dailyTurn = _shown % 3 == 2;
    // With no album left the daily puzzle is promoted even when it is not allowed, so there is
    // something to show.
    if (albums.empty() || (dailyTurn && dailyAllowed)) {
        PromoteDailyPuzzle();
        return;
    }
    // Leaves out the turns the daily puzzle took, so no album is skipped: ads 0, 1, 3, 4, 6 become
    // turns 0, 1, 2, 3, 4. When the daily puzzle is not allowed each ad is an album's and the
    // count is used as it is.
    int turn = dailyAllowed ? _shown - _shown / 3 : _shown;
    // Wraps around the list: with 3 albums, turn 4 shows album 1. The list is not empty here, so
    // the remainder is defined.
    PromoteAlbum(*albums[static_cast<std::size_t>(turn % static_cast<int>(albums.size()))]);
}

void HouseAdPresenter::PromoteAlbum(const Album& album) {
    _promoted = album.Id();
    AlbumItem::ApplyGradient(BackdropGradient.Get(), album.Info.Gradient);
    AlbumItem::SetCoverSprite(Picture.Get(), album.Info.BigCoverSprite);
    if (LocalizedText* headline = Headline.Get()) headline->SetTerm(album.NameTerm());
    if (LocalizedText* tagline = Tagline.Get()) {
        tagline->SetTerm("album/levelscount");
        tagline->SetParameter("VALUE", fmt::format("{}", album.Info.LevelCount));
    }
}

void HouseAdPresenter::PromoteDailyPuzzle() {
    _promoted = DailyPromotion;
    AlbumItem::ApplyGradient(BackdropGradient.Get(), DailyColors);
    AlbumItem::SetCoverSprite(Picture.Get(), DailyPicture);
    if (LocalizedText* headline = Headline.Get()) headline->SetTerm("mainmenu/dailypuzzle");
    if (LocalizedText* tagline = Tagline.Get()) tagline->SetTerm("dailypuzzle/unlocked");
}

bool HouseAdPresenter::CanClose() const {
    if (!IsShowing()) return false;
    float needed =
        _ad.Kind == HouseAd::Format::RewardedVideo ? RewardedDuration : InterstitialCloseDelay;
    // Rewarded ads wait 5 seconds and interstitials 3 by default; reaching the limit exactly is
    // enough.
    return _elapsed >= needed;
}

void HouseAdPresenter::CaptureKeys(bool capture) {
    // Only a real change is passed on, so a second release, such as OnDestroy after Finish, does
    // not touch a capture this presenter does not hold.
    if (capture == _capturingKeys) return;
    _capturingKeys = capture;
    InputEvents::Current().SetKeysCaptured(capture);
}

void HouseAdPresenter::Update() {
    if (!IsShowing()) return;
    // Ads run on the clock the player sees, whatever the game's time scale.
    _elapsed += Time::UnscaledDeltaTime();
    // Comes before the back key check, which may end the ad.
    Refresh();
    // The back key is the ad's own: it closes the ad once the close button shows.
    if (InputEvents::Current().CapturedBackPressed()) OnClose();
}

void HouseAdPresenter::Refresh() {
    bool rewarded = _ad.Kind == HouseAd::Format::RewardedVideo;
    float needed = rewarded ? RewardedDuration : InterstitialCloseDelay;
    bool done = CanClose();
    SetActive(CloseButton.Get(), done);
    SetActive(Countdown.Get(), !done);
    if (Text* countdown = CountdownText.Get()) {
        // Rounded up, so 4.2 of 5 seconds still reads 1, and 0 is reached only when the close
        // button takes the countdown's place.
        int left = static_cast<int>(std::ceil(std::max(0.0f, needed - _elapsed)));
        countdown->SetText(fmt::format("{}", left));
    }
    if (RectTransform* fill = ProgressFill.Get()) {
        // After 2 of 5 seconds the bar's right edge sits at 0.4 of the track. A wait of zero
        // counts as full and avoids the division.
        float progress = needed > 0.0f ? std::min(1.0f, _elapsed / needed) : 1.0f;
        fill->SetAnchorMax({progress, 1.0f});
    }
}

void HouseAdPresenter::OnClose() {
    // Button and back key both come through here, so an early press is ignored.
    if (!CanClose()) return;
    // A rewarded ad that may be closed has run its full time and counts as watched; an
    // interstitial never does.
    Finish(_ad.Kind == HouseAd::Format::RewardedVideo);
}

void HouseAdPresenter::Finish(bool watched) {
    std::function<void(bool)> close = std::move(_close);
    _close = nullptr;
    SetActive(Overlay.Get(), false);
    CaptureKeys(false);
    // Called last: the callback may present another ad at once, and hiding the overlay after that
    // would hide the new one.
    if (close) close(watched);
}

}  // namespace pw
