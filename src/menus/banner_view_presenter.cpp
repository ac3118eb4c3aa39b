/*
 * Mirrors the ads controller's bottom banner state in a strip that promotes the game's own albums.
 * Update polls that state every frame, switches the strip on a change, matches its height to the
 * banner and moves to the next album when the rotation time is up. Promote fills the strip, and
 * OnClick opens the album it chose last.
 */
#include "menus/banner_view_presenter.h"

#include <vector>

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "features/ads_controller.h"
#include "features/media_controller.h"
#include "frame/popup_controller.h"
#include "menus/album_item.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// Leaves out null entries and the tutorial album; without a game controller the list is empty.
std::vector<std::shared_ptr<Album>> PromotableAlbums() {
    std::vector<std::shared_ptr<Album>> albums;
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return albums;
    for (const auto& album : game->Albums()) {
        if (album && !album->Info.IsTutorialAlbum) albums.push_back(album);
    }
    return albums;
}

}  // namespace

float BannerViewPresenter::HeightInCanvasUnits() const {
    AdsController* ads = AdsController::TryInstance();
    if (ads == nullptr) return 0.0f;
    float pixels = ads->BannerHeightInPixels();
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Turns pixels into canvas units: 150 pixels at a scale of 1.5 become 100 units. A scale of
    // zero or less would make the division meaningless, so the pixels are used as they are.
    return scale > 0.0f ? pixels / scale : pixels;
}

void BannerViewPresenter::Update() {
    AdsController* ads = AdsController::TryInstance();
    bool showing = ads != nullptr && ads->BottomBannerState() == AdState::Showing;
    RectTransform* strip = Strip.Get();
    if (showing != _showing) {
        _showing = showing;
        if (strip != nullptr) strip->Owner().SetActive(showing);
        // The first showing promotes index -1 + 1 = 0. Later showings keep the album and the time
        // already counted.
        if (showing && !_album) Promote(_index + 1);
    }
    if (!showing || strip == nullptr) return;
    // Set on each showing frame, so the strip follows a change of banner height or canvas scale.
    strip->SetSizeDelta({strip->SizeDelta().x, HeightInCanvasUnits()});
    _sinceRotation += Time::UnscaledDeltaTime();
    if (_sinceRotation >= RotationSeconds) Promote(_index + 1);
}

void BannerViewPresenter::Promote(int index) {
    _sinceRotation = 0.0f;
    std::vector<std::shared_ptr<Album>> albums = PromotableAlbums();
    // With nothing to promote, the previous album and index stay, and the next try comes after
    // another full rotation.
    if (albums.empty()) return;
    // Wraps past the end: with 5 albums, index 5 becomes 0. The list is built anew each time, so
    // the remainder also keeps an old index in range if it got shorter. The index passed in must
    // not be negative.
    _index = index % static_cast<int>(albums.size());
    _album = albums[static_cast<std::size_t>(_index)];
    AlbumItem::ApplyGradient(AccentGradient.Get(), _album->Info.Gradient);
    AlbumItem::SetCoverSprite(Cover.Get(), _album->Info.SmallCoverSprite);
    if (LocalizedText* headline = Headline.Get()) headline->SetTerm(_album->NameTerm());
    if (LocalizedText* tagline = Tagline.Get()) {
        tagline->SetParameter("VALUE", fmt::format("{}", _album->Info.LevelCount));
    }
}

void BannerViewPresenter::OnClick() {
    GameController* game = GameController::TryInstance();
    if (!_showing || !_album || game == nullptr) return;
    // It does not act behind a dialog, nor while one closes over it.
    if (PopupController* popups = PopupController::TryInstance();
        popups && popups->IsShowingPopups())
        return;
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    game->OpenAlbum(_album);
}

}  // namespace pw
