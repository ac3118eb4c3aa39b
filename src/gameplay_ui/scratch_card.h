#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/blend_op.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/masked_layer.h"
#include "platform/render/texture.h"
#include "platform/ui/i_drag_handler.h"

namespace pw {

class Brush;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;

// The scratch-off layer over a level's photo. It owns the current mask, a render
// target the size of the surface divided by the quality that is white where the
// layer still covers; it turns the fingers on the screen into brush stamps that
// erase the mask, and shows the scratch-off picture through the mask on the
// surface's RawImage (soft edges where the brush was soft).
//
// Positions: "picture pixels" are the surface's own units with the origin at its
// bottom-left corner, y up; the mask is that divided by the quality, row 0 at the
// top.
class ScratchCard : public Component, public IDragHandler {
public:
    // The value is the divisor of the mask's resolution and of the stamp spacing.
    enum class Quality { Low = 4, Medium = 2, High = 1 };
    static constexpr int TouchMaxCount = 10;

    // The object that shows the layer: a RectTransform with a RawImage (set by
    // the manager from its card objects).
    GameObject* Surface = nullptr;
    Quality RenderTextureQuality = Quality::High;
    // The brush shape; drawn with EraserBlendOp, which Start sets to reverse
    // subtract so that stamps take coverage away.
    std::shared_ptr<const Brush> Eraser;
    BlendOp EraserBlendOp = BlendOp::Add;
    // The scratch-off picture, shown wherever the mask is white.
    std::shared_ptr<const Image> ScratchSurface;
    // When set, coverage counts only where the picture's alpha exceeds this
    // (0..1): a picture with transparent parts is covered only where it shows.
    std::optional<float> ProgressCutOff;
    // Scale of the brush picture per axis, in picture pixels per brush pixel.
    Vector2 BrushScale{1.0f, 1.0f};
    // Stamps along a stroke lie this fraction of the brush's radius apart (never
    // closer than the quality divisor): a soft brush overlapping itself a few
    // times looks the same as one stamp per pixel at a fraction of the cost.
    float StampSpacingOfRadius = 0.25f;
    // Called when the player drags over the surface while input is off.
    std::function<void()> OnTryingToScratch;

    ScratchCard();
    ~ScratchCard() override;

    // Any finger slot has a stroke in progress.
    bool IsScratching() const;
    bool InputEnabled() const { return _inputEnabled; }
    // While off, touches erase nothing and strokes in progress end.
    void SetInputEnabled(bool scratchingEnabled);

    // A new mask for the surface, attached now. It is filled white at the next
    // frame unless the caller switches that off and fills it itself.
    std::shared_ptr<RenderTexture> StartNew();
    // The width and height in pixels of a mask made for the surface now, the
    // size a saved mask must have to be restored.
    std::pair<int, int> MaskSize();
    // The current mask becomes fully covering (coverage 1) now.
    void FillInstantly();
    // The current mask becomes fully erased (everything revealed) now.
    void ClearInstantly();
    // The current mask is filled white at the next frame.
    void Clear();
    // A new mask, filled white at the next frame.
    void Reset();
    void SetClearRenderTextureState(bool shouldClear) { _isFirstFrame = shouldClear; }
    // Shows and erases `renderTexture` from now on, keeping what it holds.
    void SetScratchRenderTexture(std::shared_ptr<RenderTexture> renderTexture);

    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _renderTexture; }
    // Changes whenever another mask is attached (the meter starts over then).
    std::uint64_t MaskVersion() const { return _maskVersion; }

    // The surface's size in picture pixels (its rectangle), as last measured.
    Vector2 ImageSize() const { return _imageSize; }
    // A screen point (interface world space, y up) in picture pixels; nothing
    // without a surface rectangle.
    std::optional<Vector2> ScreenToPicture(Vector2 screen) const;
    // A point in picture pixels in mask pixels.
    Vector2 PictureToMask(Vector2 picture) const;
    // The brush's size in mask pixels.
    Vector2 BrushSizeOnMask() const;
    // Picture pixels between two stamps of a stroke.
    int StampSpacing() const;
    // Stamps drawn in the last frame that drew any.
    int LastStampCount() const { return _lastStampCount; }
    // The texture the surface shows (none without a renderer).
    TextureHandle DisplayTexture() const { return _layer.Texture(); }

    void OnDrag(PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct FingerSlot {
        bool Scratching = false;
        // The first sample of a stroke still owes its single stamp.
        bool PendingStamp = false;
        // Where the next stamp of the stroke goes, and the latest sample. The
        // start moves on only once a segment has been stamped, so slow strokes
        // add up over several frames instead of being lost.
        BrushStamp Start;
        BrushStamp End;
    };

    void GetScratchBounds();
    std::shared_ptr<RenderTexture> CreateRenderTexture();
    void AdoptMask(std::shared_ptr<RenderTexture> mask);
    void ResetFingers();
    void UpdateInput();
    void OnScratch(int slot, Vector2 designPosition);
    void StopScratching(int slot) { _fingers[static_cast<std::size_t>(slot)].Scratching = false; }
    void DrawStrokes();
    void SyncDisplay();
    RectTransform* SurfaceRect() const;
    RawImage* SurfaceImage() const;

    std::shared_ptr<RenderTexture> _renderTexture;
    std::array<FingerSlot, TouchMaxCount> _fingers{};
    std::vector<BrushStamp> _stamps;  // reused every frame
    MaskedLayer _layer;
    Vector2 _imageSize;
    Vector2 _erasePosition;  // the last sample handled
    std::uint64_t _maskVersion = 0;
    std::int64_t _lastFrameId = -1;
    int _lastStampCount = 0;
    bool _inputEnabled = true;
    bool _isFirstFrame = true;
};

}  // namespace pw
