#pragma once

#include <memory>

#include "frame/screen.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Album;
class LocalizedText;
class Text;
class UIImage;

// The album the player picked on the main menu: its name, cover, backdrop and
// number of levels, with one action: play the next level, unlock the album
// with coins, or nothing more once it is completed.
class AlbumScreen : public Screen {
public:
    WeakRef<LocalizedText> Name;
    WeakRef<UIImage> Backdrop;
    WeakRef<UIImage> Cover;
    WeakRef<LocalizedText> LevelsCount;  // parameter VALUE
    WeakRef<LocalizedText> NextLevel;    // parameter VALUE
    WeakRef<Text> PriceText;
    WeakRef<GameObject> CompletedPanel;
    WeakRef<GameObject> NextLevelPanel;  // with the play button
    WeakRef<GameObject> UnlockPanel;     // with the price and the unlock button
    // The celebration of an unlock: coins fly from the price to the cover, whose
    // lock (two halves) breaks apart.
    WeakRef<RectTransform> PriceCoin;
    WeakRef<RectTransform> CoverRect;
    WeakRef<RectTransform> LockLeft;
    WeakRef<RectTransform> LockRight;
    int CelebrationCoins = 8;
    float CelebrationSeconds = 1.2f;

    ScreenNames Id() const override { return ScreenNames::Album; }
    void Show(bool back, bool immediate) override;
    void GoBack() override { OnBack(); }

    void OnPlay();
    void OnUnlock();
    void OnShop();
    void OnBack();

    void UpdateRender();
    void UpdateButtons();
    void UpdateBackground();
    // Plays the unlock celebration (at once to its end with animations off).
    void Celebrate();

    const Album* Shown() const { return _album.get(); }
    // How often the backdrop was set; it changes only with the album.
    int BackgroundUpdates() const { return _backgroundUpdates; }

private:
    void Unlock();

    std::shared_ptr<Album> _album;
    int _backgroundUpdates = 0;
};

// Builds the album screen under the screens' root (a full-canvas object); the
// scene registers it with the screen controller.
AlbumScreen& BuildAlbumScreen(GameObject& screensRoot);

}  // namespace pw
