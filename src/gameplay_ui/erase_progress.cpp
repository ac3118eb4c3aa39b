#include "gameplay_ui/erase_progress.h"

#include "gameplay_ui/scratch_card.h"
#include "platform/render/render_texture.h"

namespace pw {

void EraseProgress::FollowMask() {
    if (Card == nullptr) return;
    // A fully scratched layer must not stop the measuring of the next one.
    if (Card->MaskVersion() != _maskVersion) {
        _maskVersion = Card->MaskVersion();
        _isCompleted = false;
    }
}

// Runs after the card's Update, so it sees the stamps of this frame.
void EraseProgress::LateUpdate() {
    FollowMask();
    if (Card == nullptr || _isCompleted) return;
    if (!Card->IsScratching() || !Card->InputEnabled()) return;
    CalcProgress();
}

void EraseProgress::UpdateProgress() {
    FollowMask();
    CalcProgress();
}

void EraseProgress::CalcProgress() {
    if (_isCompleted || Card == nullptr) return;
    const auto& mask = Card->GetRenderTexture();
    // A released mask has nothing left to measure; reporting 0 would read as
    // "fully scratched".
    if (!mask || !mask->IsCreated()) return;
    _currentProgress = mask->Coverage();
    OnProgress(_currentProgress);
    if (_currentProgress == 0.0f) {
        _isCompleted = true;
        OnCompleted(_currentProgress);
    }
}

void EraseProgress::OnDestroy() {
    OnProgress.Clear();
    OnCompleted.Clear();
}

}  // namespace pw
