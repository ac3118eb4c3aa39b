/*
 * Fills a reused grid cell from the album it is given. Setup does all the work: it applies the
 * gradient and cover, dresses the cell as locked or unlocked, and last switches the panels to
 * match. Widgets are reached through weak references and skipped when they are gone.
 */
#include "menus/album_item.h"

#include <fmt/format.h>

#include "core/album.h"
#include "core/gradient_info.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void AlbumItem::ApplyGradient(GradientEffect* effect, const GradientInfo& gradient) {
    if (effect == nullptr) return;
    effect->Start = gradient.StartColor;
    effect->End = gradient.EndColor;
}

void AlbumItem::SetCoverSprite(UIImage* image, const std::string& assetPath) {
    if (image == nullptr) return;
    const auto& current = image->GetSprite();
    // An image without a sprite falls through to the assignment; a matching key stops here, so
    // refreshing an unchanged cell does not set the sprite again.
    if (current && current->Key == assetPath) return;
    image->SetSprite(assetPath);
}

void AlbumItem::Initialize(RecyclableListHandler<std::shared_ptr<Album>>&,
                           const std::shared_ptr<Album>&) {}

void AlbumItem::Removed() {}

void AlbumItem::ApplyMaterial(const CoverMaterial& material) {
    UIImage* cover = Cover.Get();
    if (cover == nullptr) return;
    cover->Grayscale = material.Grayscale;
    cover->SetColor(material.Tint);
}

void AlbumItem::Setup(const std::shared_ptr<Album>& dataObject) {
    _album = dataObject;
    // A null album makes Shown() return null but leaves the widgets as they were.
    if (!_album) return;
    const AlbumData& info = _album->Info;
    ApplyGradient(NameGradient.Get(), info.Gradient);
    SetCoverSprite(Cover.Get(), info.SmallCoverSprite);
    // The cell may last have shown a locked album with a badge, so the badge starts hidden and
    // only the locked branch brings it back.
    SetActive(Badge.Get(), false);

    bool unlocked = _album->Unlocked();
    if (unlocked) {
        ApplyMaterial(UnlockedMaterial);
        if (LocalizedText* name = Name.Get()) name->SetTerm(_album->ShortNameTerm());
        ApplyGradient(ProgressGradient.Get(), info.Gradient);
        if (Text* progress = ProgressText.Get()) {
            progress->SetText(fmt::format("{}%", _album->GetCompletedPercents()));
        }
    } else {
        ApplyMaterial(LockedMaterial);
        if (info.HasBadge) {
            SetActive(Badge.Get(), true);
            if (LocalizedText* badge = BadgeText.Get()) badge->SetTerm(info.BadgeTerm);
            ApplyGradient(BadgeGradient.Get(), info.Gradient);
        }
    }

    // These switches run in both cases, because a reused cell may change from locked to unlocked
    // or back. Texts left over from the previous album stay in the hidden panels.
    SetActive(NamePanel.Get(), unlocked);
    SetActive(ProgressPanel.Get(), unlocked);
    SetActive(LockIcon.Get(), !unlocked);
    SetActive(TapToUnlock.Get(), !unlocked);
}

}  // namespace pw
