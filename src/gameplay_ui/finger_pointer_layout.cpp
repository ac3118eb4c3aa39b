#include "gameplay_ui/finger_pointer_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/render/image.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

constexpr int HandWidth = 128;
constexpr int HandHeight = 160;
// Long but finite, so a new trigger can finish the clip that plays and settle it.
constexpr int ClipLoops = 2000;

float Capsule(float px, float py, float ax, float ay, float bx, float by, float radius) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy) - radius;
}

// Signed distance (pixels) to the hand: a raised index finger over a fist.
float HandDistance(float x, float y) {
    float finger = Capsule(x, y, 46.0f, 24.0f, 46.0f, 92.0f, 17.0f);
    float fist = Capsule(x, y, 58.0f, 112.0f, 88.0f, 112.0f, 34.0f);
    float knuckles = Capsule(x, y, 66.0f, 84.0f, 98.0f, 84.0f, 16.0f);
    return std::min({finger, fist, knuckles});
}

Image PaintHand() {
    Image image(HandWidth, HandHeight, Pixel{255, 255, 255, 0});
    for (int y = 0; y < HandHeight; ++y) {
        for (int x = 0; x < HandWidth; ++x) {
            float d = HandDistance(x + 0.5f, y + 0.5f);
            // A dark outline around a white hand.
            float outer = std::clamp(0.5f - (d - 5.0f), 0.0f, 1.0f);
            float inner = std::clamp(0.5f - d, 0.0f, 1.0f);
            auto shade = static_cast<std::uint8_t>(std::lround(60.0f + 195.0f * inner));
            image.SetPixel(x, y,
                           Pixel{shade, shade, static_cast<std::uint8_t>(std::min(255, shade + 10)),
                                 static_cast<std::uint8_t>(std::lround(outer * 255.0f))});
        }
    }
    return image;
}

std::shared_ptr<const Sprite> HandSprite() {
    Sprite source;
    source.Key = "#tutorial-hand";
    source.Size = {static_cast<float>(HandWidth), static_cast<float>(HandHeight)};
    source.Pixels = std::make_shared<const Image>(PaintHand());
    // Grey and white only: the cache's luminance copy is the picture itself.
    return SpriteCache::Grayscale(source);
}

}  // namespace

FingerPointer BuildFingerPointer(RectTransform& parent) {
    RectTransform& rect = RectTransform::Create("Finger", parent);
    rect.SetSizeDelta({10.0f, 10.0f});
    // Above the lifted parts of the screen it points at.
    Canvas& canvas = rect.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = 4;

    RectTransform& hand = RectTransform::Create("Hand", rect);
    hand.SetSizeDelta({HandWidth * 1.1f, HandHeight * 1.1f});
    // The fingertip (top of the raised finger) sits on the aimed point.
    hand.SetPivot({46.0f / HandWidth, 1.0f - 8.0f / HandHeight});
    hand.SetRotation(18.0f);
    UIImage& image = hand.Owner().AddComponent<UIImage>();
    image.SetSprite(HandSprite());
    image.RaycastTarget = false;

    Animator& animator = rect.Owner().AddComponent<Animator>();
    animator.AddClip("Scratching", [](GameObject& object) {
        RectTransform* h = object.Find("Hand")->GetRectTransform();
        h->SetAnchoredPosition({-110.0f, 0.0f});
        Sequence clip = Sequence::Create();
        clip.Append(h->DOAnchorPos({110.0f, 30.0f}, 0.45f).SetEase(Ease::InOutSine));
        clip.SetLoops(ClipLoops, LoopType::Yoyo);
        return clip;
    });
    animator.AddClip("Pointing", [](GameObject& object) {
        RectTransform* h = object.Find("Hand")->GetRectTransform();
        // The fingertip taps the lower part of the target, leaving its letter in view.
        h->SetAnchoredPosition({6.0f, -40.0f});
        h->SetLocalScale(1.0f);
        Sequence clip = Sequence::Create();
        clip.Append(h->DOAnchorPos({6.0f, -58.0f}, 0.35f).SetEase(Ease::InOutSine))
            .Join(h->DOScale(0.88f, 0.35f).SetEase(Ease::InOutSine))
            .AppendInterval(0.15f);
        clip.SetLoops(ClipLoops, LoopType::Yoyo);
        return clip;
    });
    return FingerPointer{&rect, &animator};
}

}  // namespace pw
