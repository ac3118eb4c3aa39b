#pragma once

#include <memory>
#include <string>

#include "frame/recyclable_list_item.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Album;
class GameObject;
class GradientEffect;
class LocalizedText;
class Text;
class UIImage;
struct GradientInfo;

// How the cover of an album card is drawn.
struct CoverMaterial {
    bool Grayscale = false;
    Color Tint = Color::White();
};

// One cell of the main menu's album grid: the cover, and either the name and
// progress (unlocked) or the lock with a tap-to-unlock hint and an optional
// badge (locked). The grid reuses cells as it scrolls.
class AlbumItem : public RecyclableListItem<std::shared_ptr<Album>> {
public:
    WeakRef<UIImage> Cover;
    WeakRef<GameObject> NamePanel;  // the name and the gradient behind it
    WeakRef<LocalizedText> Name;
    WeakRef<GradientEffect> NameGradient;
    WeakRef<GameObject> TapToUnlock;
    WeakRef<GameObject> ProgressPanel;
    WeakRef<GradientEffect> ProgressGradient;
    WeakRef<Text> ProgressText;
    WeakRef<GameObject> Badge;
    WeakRef<LocalizedText> BadgeText;
    WeakRef<GradientEffect> BadgeGradient;
    WeakRef<GameObject> LockIcon;
    CoverMaterial UnlockedMaterial;
    CoverMaterial LockedMaterial{true, Color{0.85f, 0.85f, 0.85f, 1.0f}};

    void Initialize(RecyclableListHandler<std::shared_ptr<Album>>& handler,
                    const std::shared_ptr<Album>& dataObject) override;
    void Setup(const std::shared_ptr<Album>& dataObject) override;
    void Removed() override;

    const Album* Shown() const { return _album.get(); }

    // Both colours of an album's gradient onto an effect.
    static void ApplyGradient(GradientEffect* effect, const GradientInfo& gradient);
    // Sets the picture unless the image already shows it.
    static void SetCoverSprite(UIImage* image, const std::string& assetPath);

private:
    void ApplyMaterial(const CoverMaterial& material);

    std::shared_ptr<Album> _album;
};

// Builds one album cell under `parent` (null: a scene root), filling it; the
// grid's placeholders give it its size.
GameObject& BuildAlbumItem(GameObject* parent);

}  // namespace pw
