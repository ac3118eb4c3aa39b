#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Album;
class GradientEffect;
class LocalizedText;
class Text;
class UIButton;
class UIImage;

// A card of the main menu's recently played row: the album's cover, short name
// and progress; a tap opens the album.
class RecentlyPlayedAlbumItem : public Component {
public:
    WeakRef<UIImage> Cover;
    WeakRef<LocalizedText> Title;
    WeakRef<GradientEffect> TitleGradient;
    WeakRef<GradientEffect> ProgressGradient;
    WeakRef<Text> ProgressText;
    WeakRef<UIButton> Button;  // the card's button; found on the object when not set

    void UpdateRender(const std::shared_ptr<Album>& album);
    void OnClick();

    const std::shared_ptr<Album>& Shown() const { return _album; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Album> _album;
    EventToken _click;
};

// Builds one card under the recently played row, `width` wide (inactive until
// it shows an album).
GameObject& BuildRecentlyPlayedAlbumItem(GameObject* parent, float width);

}  // namespace pw
