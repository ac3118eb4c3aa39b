#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/sprite.h"

namespace pw {

class Album;
class CanvasScaler;
class UIImage;

// The full-screen album backdrop: shows the current album's background picture
// scaled to cover the whole canvas (aspect kept, a little padding so no edge
// shows) and follows album changes.
class UIBackground : public Component {
public:
    WeakRef<UIImage> Image;
    WeakRef<CanvasScaler> Scaler;
    float SafePadding = 4.0f;

    // Sizes the image to cover the canvas with the picture and sets it.
    void ShowPicture(std::shared_ptr<const Sprite> picture);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAlbumChanged(Album* album);

    EventToken _albumChanged;
    bool _following = false;
};

}  // namespace pw
