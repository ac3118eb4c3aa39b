#include "menus/album_screen.h"

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "features/media_controller.h"
#include "frame/screen_controller.h"
#include "menus/album_item.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetValue(LocalizedText* text, int value) {
    if (text == nullptr) return;
    text->SetParameter("VALUE", fmt::format("{}", value));
    text->Relocalize();
}

}  // namespace

void AlbumScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    UpdateRender();
}

void AlbumScreen::UpdateRender() {
    GameController* game = GameController::TryInstance();
    std::shared_ptr<Album> current = game != nullptr ? game->CurrentAlbum : nullptr;
    if (!current) return;
    bool changed = !_album || _album != current;
    _album = current;
    if (changed) UpdateBackground();
    if (LocalizedText* name = Name.Get()) name->SetTerm(_album->NameTerm());
    AlbumItem::SetCoverSprite(Cover.Get(), _album->Info.BigCoverSprite);
    SetValue(LevelsCount.Get(), static_cast<int>(_album->Levels.size()));
    UpdateButtons();
}

void AlbumScreen::UpdateBackground() {
    if (!_album) return;
    ++_backgroundUpdates;
    UIImage* backdrop = Backdrop.Get();
    if (backdrop == nullptr) return;
    backdrop->SetSprite(_album->Info.BackgroundSprite);
    backdrop->SetColor(_album->Info.BackgroundSpriteColor);
}

void AlbumScreen::UpdateButtons() {
    if (!_album) {
        GameController* game = GameController::TryInstance();
        if (game != nullptr) _album = game->CurrentAlbum;
    }
    if (!_album) return;
    bool completed = _album->Completed();
    bool unlocked = !completed && _album->Unlocked();
    bool locked = !completed && !unlocked;
    if (unlocked) SetValue(NextLevel.Get(), _album->Progress.LevelsCompleted + 1);
    if (locked) {
        if (Text* price = PriceText.Get()) price->SetText(fmt::format("{}", _album->Info.Price));
    }
    SetActive(CompletedPanel.Get(), completed);
    SetActive(NextLevelPanel.Get(), unlocked);
    SetActive(UnlockPanel.Get(), locked);
}

void AlbumScreen::OnPlay() {
    PlayTap();
    if (GameController* game = GameController::TryInstance()) game->PlayNextLevel();
}

void AlbumScreen::OnUnlock() {
    PlayTap();
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return;
    // Too few coins: the game controller opens the shop and the panels stay.
    if (game->TryUnlockCurrentAlbum()) UpdateButtons();
}

void AlbumScreen::OnShop() {
    PlayTap();
    if (ScreenController* found = ScreenController::TryInstance()) found->Show(ScreenNames::Shop);
}

void AlbumScreen::OnBack() {
    PlayTap();
    if (ScreenController::Exists()) {
        ScreenController::Instance()->Show(ScreenNames::MainMenu, false);
    }
}

}  // namespace pw
