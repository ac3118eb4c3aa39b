/*
 * Shows one album on a recently played card and opens that album through the game controller when
 * the card is tapped.
 */
#include "menus/recently_played_album_item.h"

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "features/media_controller.h"
#include "frame/ui_button.h"
#include "menus/album_item.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"

namespace pw {

void RecentlyPlayedAlbumItem::Awake() {
    if (!Button) Button.Reset(Owner().GetComponent<UIButton>());
    // The handler captures this object, so its token is kept for OnDestroy to take it off the
    // button again.
    if (UIButton* button = Button.Get()) _click = button->OnClick += [this] { OnClick(); };
}

void RecentlyPlayedAlbumItem::OnDestroy() {
    if (UIButton* button = Button.Get()) button->OnClick -= _click;
}

void RecentlyPlayedAlbumItem::UpdateRender(const std::shared_ptr<Album>& album) {
    if (!album) return;
    // The cover is set again only when the album differs from the one shown before, so _album must
    // not be updated until after this check. The title, gradients and percentage are refreshed on
    // every call, since progress can change while the album stays the same.
    if (album != _album) AlbumItem::SetCoverSprite(Cover.Get(), album->Info.SmallCoverSprite);
    if (LocalizedText* title = Title.Get()) title->SetTerm(album->ShortNameTerm());
    AlbumItem::ApplyGradient(TitleGradient.Get(), album->Info.Gradient);
    AlbumItem::ApplyGradient(ProgressGradient.Get(), album->Info.Gradient);
    if (Text* progress = ProgressText.Get()) {
        progress->SetText(fmt::format("{}%", album->GetCompletedPercents()));
    }
    Owner().SetActive(true);
    _album = album;
}

void RecentlyPlayedAlbumItem::OnClick() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    if (!_album) return;
    if (GameController* game = GameController::Instance()) game->OpenAlbum(_album);
}

}  // namespace pw
