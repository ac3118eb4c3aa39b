/*
 * Fits an album's background picture over the canvas and swaps it when the album changes. Start
 * shows the first picture and then subscribes; both paths end in ShowPicture, which works out the
 * size before it sets the sprite.
 */
#include "frame/ui_background.h"

#include "core/album.h"
#include "core/game_controller.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

std::shared_ptr<const Sprite> BackgroundOf(const Album* album) {
    if (album == nullptr || album->Info.BackgroundSprite.empty()) return nullptr;
    return SpriteCache::Load(album->Info.BackgroundSprite);
}

}  // namespace

void UIBackground::Start() {
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return;
    std::shared_ptr<const Sprite> picture = BackgroundOf(game->CurrentAlbum().get());
    if (!picture) return;
    ShowPicture(picture);
    _albumChanged = game->OnAlbumChanged += [this](Album* album) { OnAlbumChanged(album); };
    _following = true;
}

void UIBackground::OnDestroy() {
    // The token means something only after Start has subscribed, which the flag records; the game
    // controller may also be gone by now.
    if (GameController* game = GameController::TryInstance(); _following && game != nullptr)
        game->OnAlbumChanged -= _albumChanged;
    _following = false;
}

void UIBackground::OnAlbumChanged(Album* album) {
    // An album without a picture leaves the current one.
    if (std::shared_ptr<const Sprite> picture = BackgroundOf(album)) ShowPicture(picture);
}

void UIBackground::ShowPicture(std::shared_ptr<const Sprite> picture) {
    UIImage* image = Image.Get();
    if (image == nullptr || !picture || picture->Size.x <= 0.0f || picture->Size.y <= 0.0f) return;
    float screenWidth = ScreenMetrics::Width(), screenHeight = ScreenMetrics::Height();
    if (screenHeight <= 0.0f) return;
    CanvasScaler* scaler = Scaler.Get();
    float designHeight = scaler != nullptr ? scaler->ReferenceResolution.y : screenHeight;
    float w = picture->Size.x, h = picture->Size.y;
    float width, height;
    // Compares aspect ratios to choose the side that must fit exactly; the other side then
    // overflows. On a 1080 x 1920 screen with design height 1920 and padding 4, a 500 x 1000
    // picture (0.5 against 0.5625) takes width 1084 and height 2168, while a 1000 x 1000 one takes
    // height 1924 and width 1924.
    if (w / h <= screenWidth / screenHeight) {
        width = designHeight * screenWidth / screenHeight + SafePadding;
        height = width * h / w;
    } else {
        height = designHeight + SafePadding;
        width = height * w / h;
    }
    RectTransform& rect = image->GetRectTransform();
    // Brings both anchors to one point, so the size delta below is the image's full size and not
    // an addition to a stretched one.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({width, height});
    image->SetSprite(std::move(picture));
}

}  // namespace pw
