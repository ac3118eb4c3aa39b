/*
 * Erases a covering mask under the mouse or fingers and shows the result on a UI surface. Update
 * turns pointers into one segment per finger slot in picture coordinates, applies a pending fill
 * and then stamps the brush along those segments; LateUpdate hands the mask to the displayed
 * layer. Three coordinate spaces are involved: screen, picture (the surface's size, y up) and mask
 * (scaled down by the quality, y down). Every replacement of the mask goes through AdoptMask,
 * while _isFirstFrame decides whether the next Update covers it.
 */
#include "gameplay_ui/scratch_card.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/render/brush.h"
#include "platform/render/image.h"
#include "platform/render/input_events.h"
#include "platform/render/render_texture.h"
#include "platform/services/common_logger.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pw {
namespace {

// A full mask value means covered and zero means scratched away.
constexpr Pixel Covering{255, 255, 255, 255};
constexpr Pixel Revealed{0, 0, 0, 0};

// The pointer the mouse path follows: the mouse, else the lowest finger (a
// touch screen without a mouse reports its first finger as the pointer).
const PointerState* PrimaryPointer(const std::vector<PointerState>& pointers) {
    const PointerState* best = nullptr;
    for (const PointerState& p : pointers) {
        if (p.IsMouse) return &p;
        if (best == nullptr || p.FingerId < best->FingerId) best = &p;
    }
    return best;
}

}  // namespace

ScratchCard::ScratchCard() = default;

ScratchCard::~ScratchCard() = default;

bool ScratchCard::IsScratching() const {
    return std::ranges::any_of(_fingers, [](const FingerSlot& f) { return f.Scratching; });
}

void ScratchCard::SetInputEnabled(bool scratchingEnabled) {
    _inputEnabled = scratchingEnabled;
    // A finger still down when input comes back starts a fresh stroke there
    // instead of drawing a line from where it was when input went off.
    if (!scratchingEnabled) ResetFingers();
}

void ScratchCard::ResetFingers() {
    _fingers.fill(FingerSlot{});
}

void ScratchCard::Start() {
    // Reverse subtract takes the brush away from what the mask holds, which is what erases. Any
    // blend operation set before Start is replaced here.
    EraserBlendOp = BlendOp::ReverseSubtract;
    // Has to come before CreateRenderTexture, which derives the mask's size from _imageSize.
    GetScratchBounds();
    if (ScratchSurface) _layer.SetPicture(ScratchSurface);
    // A mask attached before the card started is kept; otherwise the surface
    // gets its first one now.
    if (!_renderTexture) {
        AdoptMask(CreateRenderTexture());
        _isFirstFrame = true;
    }
}

RectTransform* ScratchCard::SurfaceRect() const {
    return Surface != nullptr ? Surface->GetRectTransform() : nullptr;
}

RawImage* ScratchCard::SurfaceImage() const {
    return Surface != nullptr ? Surface->GetComponent<RawImage>() : nullptr;
}

void ScratchCard::GetScratchBounds() {
    RectTransform* rect = SurfaceRect();
    if (rect == nullptr) {
        CommonLogger::LogError(
            "[ScratchCard] Neither a renderer nor a UI rectangle component was found on the "
            "scratch surface");
        _imageSize = {};
        return;
    }
    _imageSize = rect->Size();
}

std::shared_ptr<RenderTexture> ScratchCard::CreateRenderTexture() {
    auto mask = std::make_shared<RenderTexture>();
    int divisor = static_cast<int>(RenderTextureQuality);
    int width = MaskSide(_imageSize.x, divisor);
    int height = MaskSide(_imageSize.y, divisor);
    // A surface without a size yields a mask object that was never created, not null, so users of
    // the mask test IsCreated as well.
    if (width > 0 && height > 0) mask->Create(width, height);
    return mask;
}

// Measures the surface afresh, so this is the size a new mask would get now, which can differ from
// the current mask's.
std::pair<int, int> ScratchCard::MaskSize() {
    GetScratchBounds();
    int divisor = static_cast<int>(RenderTextureQuality);
    return {MaskSide(_imageSize.x, divisor), MaskSide(_imageSize.y, divisor)};
}

void ScratchCard::AdoptMask(std::shared_ptr<RenderTexture> mask) {
    _renderTexture = std::move(mask);
    // Counts every replacement, even by a null mask, so a changed number means that the mask
    // object was exchanged.
    ++_maskVersion;
    if (_renderTexture && _renderTexture->IsCreated() && ProgressCutOff && ScratchSurface) {
        _renderTexture->SetCoverageRegion(*ScratchSurface, *ProgressCutOff);
    }
}

std::shared_ptr<RenderTexture> ScratchCard::StartNew() {
    ResetFingers();
    // Measured again: the surface may have been laid out since the card started.
    GetScratchBounds();
    AdoptMask(CreateRenderTexture());
    // The returned mask is not covered yet; the next Update fills it.
    _isFirstFrame = true;
    return _renderTexture;
}

void ScratchCard::FillInstantly() {
    if (_renderTexture) _renderTexture->Clear(Covering);
}

void ScratchCard::ClearInstantly() {
    if (_renderTexture) _renderTexture->Clear(Revealed);
}

// Only requests the fill. The next Update carries it out before drawing that frame's strokes,
// whereas FillInstantly acts at once.
void ScratchCard::Clear() {
    _isFirstFrame = true;
}

// Unlike StartNew this leaves the finger slots alone, so a stroke in progress carries on in the
// new mask.
void ScratchCard::Reset() {
    GetScratchBounds();
    AdoptMask(CreateRenderTexture());
    _isFirstFrame = true;
}

void ScratchCard::SetScratchRenderTexture(std::shared_ptr<RenderTexture> renderTexture) {
    ResetFingers();
    AdoptMask(std::move(renderTexture));
    // Cancels any pending fill, which would otherwise wipe the scratches already in the given
    // mask.
    _isFirstFrame = false;
}

std::optional<Vector2> ScratchCard::ScreenToPicture(Vector2 screen) const {
    RectTransform* rect = SurfaceRect();
    if (rect == nullptr) return std::nullopt;
    Rect local = rect->GetRect();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(local.width > 0.0f) || !(local.height > 0.0f)) return std::nullopt;
    Vector2 point = rect->InverseTransformPoint(screen);
    // Maps the rectangle's own range to 0.._imageSize. With a local x from -390 and a width of
    // 780, point 0 lands at 390 / 780, the middle. Points outside the surface are not clamped.
    return Vector2{(point.x - local.x) / local.width * _imageSize.x,
                   (point.y - local.y) / local.height * _imageSize.y};
}

Vector2 ScratchCard::PictureToMask(Vector2 picture) const {
    if (!_renderTexture || !(_imageSize.x > 0.0f) || !(_imageSize.y > 0.0f)) return {};
    float sx = static_cast<float>(_renderTexture->Width()) / _imageSize.x;
    float sy = static_cast<float>(_renderTexture->Height()) / _imageSize.y;
    // Flips y, since mask rows count from the top. For a picture 780 high and a mask 390 high, y =
    // 780 gives row 0 and y = 0 gives 390.
    return {picture.x * sx, (_imageSize.y - picture.y) * sy};
}

Vector2 ScratchCard::BrushSizeOnMask() const {
    if (!Eraser || !_renderTexture || !(_imageSize.x > 0.0f) || !(_imageSize.y > 0.0f)) return {};
    float sx = static_cast<float>(_renderTexture->Width()) / _imageSize.x;
    float sy = static_cast<float>(_renderTexture->Height()) / _imageSize.y;
    // Uses the same scale as PictureToMask, so a stamp covers the same part of the picture at any
    // mask quality.
    return {BrushScale.x * static_cast<float>(Eraser->Width()) * sx,
            BrushScale.y * static_cast<float>(Eraser->Height()) * sy};
}

int ScratchCard::StampSpacing() const {
    int divisor = static_cast<int>(RenderTextureQuality);
    if (!Eraser) return divisor;
    float radius = 0.5f * BrushScale.x * static_cast<float>(Eraser->Width());
    // The distance between stamps is a share of the brush radius in picture units. The divisor is
    // the lower limit because one mask pixel spans about that many units, and closer stamps would
    // fall on the same pixel.
    return std::max(divisor, static_cast<int>(radius * StampSpacingOfRadius));
}

void ScratchCard::OnDrag(PointerEventData& data) {
    (void)data;
    if (!_inputEnabled && OnTryingToScratch) OnTryingToScratch();
}

void ScratchCard::Update() {
    std::int64_t frame = Time::FrameCount();
    // A second call within the same frame does nothing, so strokes are not processed twice.
    if (frame == _lastFrameId) return;
    _lastFrameId = frame;

    if (_inputEnabled) {
        UpdateInput();
    } else {
        ResetFingers();
    }
    // The fill sits between input and drawing: done after DrawStrokes it would cover the stamps of
    // that same frame.
    if (_isFirstFrame && _renderTexture) {
        _renderTexture->Clear(Covering);
        _isFirstFrame = false;
    }
    DrawStrokes();
}

void ScratchCard::LateUpdate() {
    SyncDisplay();
}

void ScratchCard::UpdateInput() {
    const InputEvents& input = InputEvents::Current();
    const std::vector<PointerState>& pointers = input.Pointers();
    // With a mouse, or without touch support, a single pointer drives slot 0 and the others are
    // ignored.
    if (!input.TouchSupported() || input.MousePresent()) {
        const PointerState* pointer = PrimaryPointer(pointers);
        if (pointer == nullptr) {
            StopScratching(0);
            return;
        }
        switch (pointer->Phase) {
            case PointerPhase::Down:
                // Ends any earlier stroke first, so that a new press is not joined to the last
                // position by a line.
                StopScratching(0);
                OnScratch(0, pointer->Position());
                break;
            case PointerPhase::Move:
            case PointerPhase::Stationary:
                OnScratch(0, pointer->Position());
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                StopScratching(0);
                break;
        }
        return;
    }
    for (const PointerState& touch : pointers) {
        if (touch.IsMouse) continue;
        // Finger ids are shifted by one: finger 0 uses slot 1, and an id of -1 would use slot 0.
        // Ids beyond the last slot are ignored.
        int slot = touch.FingerId + 1;
        if (slot < 0 || slot >= TouchMaxCount) continue;
        switch (touch.Phase) {
            case PointerPhase::Down:
                // A tap erases one stamp even when the finger lifts the next frame.
                StopScratching(slot);
                OnScratch(slot, touch.Position());
                break;
            case PointerPhase::Move:
            // OnScratch opens a stroke when the slot has none, so a finger already resting on the
            // card when input is enabled starts scratching without a new press.
            case PointerPhase::Stationary:
                OnScratch(slot, touch.Position());
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                StopScratching(slot);
                break;
        }
    }
}

void ScratchCard::OnScratch(int slot, Vector2 designPosition) {
    std::optional<Vector2> picture =
        ScreenToPicture(EventSystem::ToScreen(designPosition.x, designPosition.y));
    if (!picture) return;
    _erasePosition = *picture;
    FingerSlot& finger = _fingers[static_cast<std::size_t>(slot)];
    BrushStamp sample{picture->x, picture->y};
    // The first sample fixes the start and asks for a single stamp; later samples only move the
    // end.
    if (!finger.Scratching) {
        finger.Start = sample;
        finger.PendingStamp = true;
        finger.Scratching = true;
    }
    finger.End = sample;
}

void ScratchCard::DrawStrokes() {
    _lastStampCount = 0;
    if (!_renderTexture || !_renderTexture->IsCreated() || !Eraser || Eraser->Empty()) return;
    int step = StampSpacing();
    _stamps.clear();
    auto addStamp = [this](BrushStamp picture) {
        Vector2 onMask = PictureToMask({picture.X, picture.Y});
        _stamps.push_back({onMask.x, onMask.y});
    };
    for (FingerSlot& finger : _fingers) {
        if (!finger.Scratching) continue;
        if (finger.PendingStamp) {
            finger.PendingStamp = false;
            addStamp(finger.Start);
            // Only the opening stamp is drawn this frame. Start stays where it is, so the next
            // frame's segment runs on from it.
            continue;
        }
        std::vector<BrushStamp> line = StampsAlongSegment(finger.Start, finger.End, step);
        // A move too short to yield a stamp leaves Start unchanged, so slow movement adds up over
        // frames until one fits.
        if (line.empty()) continue;
        for (BrushStamp stamp : line)
            addStamp(stamp);
        finger.Start = finger.End;
    }
    if (_stamps.empty()) return;
    Vector2 brush = BrushSizeOnMask();
    // The stamps of all fingers go to the mask in one call. On frames that return earlier
    // _lastStampCount stays 0.
    _renderTexture->DrawStamps(_stamps, *Eraser, brush.x, brush.y, EraserBlendOp);
    _lastStampCount = static_cast<int>(_stamps.size());
}

void ScratchCard::SyncDisplay() {
    RawImage* image = SurfaceImage();
    Renderer* renderer = UISystem::GetRenderer();
    if (image == nullptr || renderer == nullptr || !_renderTexture ||
        !_renderTexture->IsCreated()) {
        return;
    }
    _layer.Sync(*renderer, *_renderTexture);
    // Assigned on every sync, so the image follows the layer's current texture.
    image->Texture = _layer.Texture();
}

void ScratchCard::OnDestroy() {
    // The mask belongs to the level's save as well; the card only lets go of it.
    _layer.Release();
    _renderTexture.reset();
}

}  // namespace pw
