/*
 * Shows the current album and carries out the action it allows. Show leads to UpdateRender, which
 * takes the album from the game controller, fills the page and lets UpdateButtons choose one of
 * three panels. OnUnlock checks the status and normally asks in a popup; a yes leads to Unlock,
 * which has the game controller unlock the album, refreshes the panels and starts Celebrate. These
 * steps share _album, and controllers are looked up when needed and may be absent.
 */
#include "menus/album_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <string>

#include "core/album.h"
#include "core/album_operations.h"
#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "features/media_controller.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "menus/album_item.h"
#include "platform/services/localization.h"
#include "platform/tween/tween.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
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
    // The number goes in as a parameter of the term, so the wording around it stays with the
    // translation; Relocalize then rebuilds the text.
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
    std::shared_ptr<Album> current = game != nullptr ? game->CurrentAlbum() : nullptr;
    // Without a current album the page keeps what it last showed.
    if (!current) return;
    // The comparison has to come before the assignment, or the two would always be equal and the
    // backdrop would never be set. It compares album objects, not their ids.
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
        if (game != nullptr) _album = game->CurrentAlbum();
    }
    if (!_album) return;
    // Exactly one of the three flags is true. Completed is tested first, so a completed album
    // shows neither the play nor the unlock panel.
    bool completed = _album->Completed();
    bool unlocked = !completed && _album->Unlocked();
    bool locked = !completed && !unlocked;
    // Levels are counted from one for the player: with 4 completed the panel shows 5.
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
    if (game == nullptr || !_album) return;
    AlbumUnlockStatus status = AlbumOperations::UnlockStatus(_album.get(), game->GameSave());
    if (status == AlbumUnlockStatus::NotUnlockable) return;
    PopupController* popups = PopupController::TryInstance();
    // With no popup controller there is nobody to ask, so the unlock is tried at once, even when
    // coins are short; TryUnlockCurrentAlbum then decides.
    if (popups == nullptr) {
        Unlock();
        return;
    }
    // The answer arrives later, when the screen may already be gone, so the callback holds a weak
    // reference.
    WeakRef<AlbumScreen> self(this);
    if (status == AlbumUnlockStatus::NotEnoughCoins) {
        // Said first, then the shop where coins are earned.
        popups->Show(PopupNames::Message,
                     PopupData{std::string("shop/notenoughcoins"), std::string("shop/title")},
                     PopupClosed([](bool, const std::optional<PopupData>&) {
                         if (ScreenController* screens = ScreenController::TryInstance())
                             screens->Show(ScreenNames::Shop);
                     }));
        return;
    }
    // The question names the album in the player's language, or by its id when the name has no
    // translation.
    std::string name = Localization::Default().Translate(_album->NameTerm()).value_or(_album->Id());
    Localization::Parameters parameters{{"ALBUM", name},
                                        {"VALUE", fmt::format("{}", _album->Info.Price)}};
    popups->Show(
        PopupNames::Message,
        PopupData{std::string("album/unlockconfirm"), std::string("album/unlock"),
                  std::string("common/no"), parameters},
        PopupClosed([self](bool, const std::optional<PopupData>& answer) {
            // The pointer form of any_cast gives null instead of throwing on another type. A
            // missing answer, an empty one or a first value that is not a bool therefore counts as
            // no; only a first value of true unlocks.
            const bool* yes = answer && !answer->empty() ? std::any_cast<bool>(&answer->front())
                                                         : nullptr;
            if (AlbumScreen* screen = self.Get(); screen != nullptr && yes != nullptr && *yes)
                screen->Unlock();
        }));
}

void AlbumScreen::Unlock() {
    GameController* game = GameController::TryInstance();
    // A refusal ends here, with the panels unchanged and no celebration.
    if (game == nullptr || !game->TryUnlockCurrentAlbum()) return;
    UpdateButtons();
    Celebrate();
}

void AlbumScreen::Celebrate() {
    RectTransform* cover = CoverRect.Get();
    RectTransform* from = PriceCoin.Get();
    // A setting that has no value counts as animations off.
    bool animate = EffectsSettings::Animations().value_or(false);
    if (MediaController* media = MediaController::TryInstance())
        media->PlaySound(Sfx::ItemPurchased);
    if (cover != nullptr && from != nullptr && animate) {
        // The price coin's origin is taken through world space into the cover's space, because the
        // flying coins are children of the cover and end at its (0, 0).
        Vector2 start = cover->InverseTransformPoint(from->TransformPoint({0.0f, 0.0f}));
        // The starts are spread over half the duration. With 1.2 seconds and 8 coins the step is
        // 0.075: the first coin lands at 0.6, as the lock starts to break, and the last leaves at
        // 0.525 and lands at 1.125. The lower bound of 1 avoids dividing by zero when there are no
        // coins.
        float step = CelebrationSeconds * 0.5f / static_cast<float>(std::max(1, CelebrationCoins));
        for (int i = 0; i < CelebrationCoins; ++i) {
            RectTransform& coin = RectTransform::Create("FlyingCoin", *cover);
            coin.SetSizeDelta({72.0f, 72.0f});
            coin.SetAnchoredPosition(start);
            UIImage& image = coin.Owner().AddComponent<UIImage>();
            image.SetSprite(SpriteCache::Load("images/icons/coin.png"));
            image.RaycastTarget = false;
            GameObject* object = &coin.Owner();
            // Each coin destroys itself on landing, otherwise they would pile up on the cover.
            coin.DOAnchorPos({0.0f, 0.0f}, CelebrationSeconds * 0.5f)
                .SetDelay(step * static_cast<float>(i))
                .SetEase(Ease::InQuad)
                .OnComplete([object] { GameObject::Destroy(object); });
        }
    }
    // The lock shows, then its halves fall apart and fade away.
    float breakAt = animate ? CelebrationSeconds * 0.5f : 0.0f;
    for (RectTransform* half : {LockLeft.Get(), LockRight.Get()}) {
        if (half == nullptr) continue;
        half->Owner().SetActive(true);
        // An earlier celebration leaves the halves moved, turned and transparent, so position,
        // rotation and alpha are reset before they are used again.
        half->SetAnchoredPosition({0.0f, 0.0f});
        half->SetRotation(0.0f);
        UIImage* image = half->Owner().GetComponent<UIImage>();
        if (image != nullptr) image->SetColor(image->GetColor().WithAlpha(1.0f));
        // With animations off the half goes straight to its end state, hidden, and no tween is
        // started.
        if (!animate) {
            half->Owner().SetActive(false);
            continue;
        }
        // The sign mirrors the two halves: the left one moves to (-140, -220) and turns by -35,
        // the right one to (140, -220) and by 35.
        float side = half == LockLeft.Get() ? -1.0f : 1.0f;
        half->DOAnchorPos({side * 140.0f, -220.0f}, CelebrationSeconds * 0.5f)
            .SetDelay(breakAt)
            .SetEase(Ease::InQuad);
        half->DORotate(side * 35.0f, CelebrationSeconds * 0.5f).SetDelay(breakAt);
        if (image != nullptr) {
            GameObject* object = &half->Owner();
            // Fade, fall and turn share delay and length, so the half is switched off just as it
            // reaches the end of its fall.
            image->DOFade(0.0f, CelebrationSeconds * 0.5f)
                .SetDelay(breakAt)
                .OnComplete([object] { object->SetActive(false); });
        }
    }
}

void AlbumScreen::OnShop() {
    PlayTap();
    if (ScreenController* found = ScreenController::TryInstance()) found->Show(ScreenNames::Shop);
}

void AlbumScreen::OnBack() {
    PlayTap();
    // GoBack calls this method too, so both ways of leaving play the tap and lead to the main
    // menu.
    if (ScreenController* screens = ScreenController::TryInstance()) {
        screens->Show(ScreenNames::MainMenu, false);
    }
}

}  // namespace pw
