/*
 * Drives the bar and the dots of the loading view. Start hands the dots to endless tweens, while
 * Update recomputes the bar each frame from unscaled time and the game controller's state.
 */
#include "scenes/loading_view.h"

#include <algorithm>

#include "core/game_controller.h"
#include "frame/loader.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void LoadingView::Start() {
    // Each dot rises and falls in turn.
    for (std::size_t i = 0; i < Dots.size(); ++i) {
        RectTransform* dot = Dots[i].Get();
        if (dot == nullptr) continue;
        // The resting height is read before the tween starts. With the default period of 0.45 s, a
        // dot takes 0.225 s each way and the three start 0, 0.15 and 0.3 s in.
        float base = dot->AnchoredPosition().y;
        dot->DOAnchorPosY(base + DotBounce, DotPeriod * 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(static_cast<float>(i) * DotPeriod / 3.0f);
    }
}

void LoadingView::Update() {
    _elapsed += Time::UnscaledDeltaTime();
    // Used only when there is no loader. A loader's own minimum is raised to at least 0.1 s, so a
    // minimum of 0 cannot cause a division by zero.
    float minimum = 2.5f;
    if (Loader* loader = Loader::TryInstance())
        minimum = std::max(0.1f, loader->MinLoadingTimeSeconds);
    GameController* game = GameController::TryInstance();
    bool loaded = game != nullptr && game->IsInitialized();
    // With a minimum of 2.5 s, 1 s gives 0.4. After 5 s the ratio is 2, capped at 0.9 while the
    // game loads and at 1 afterwards.
    float target = std::min(_elapsed / minimum, loaded ? 1.0f : HeldProgress);
    // The bar never moves back, even if the loader's minimum grows and the target drops.
    _progress = std::max(_progress, target);
    if (RectTransform* fill = ProgressFill.Get()) fill->SetAnchorMax({_progress, 1.0f});
}

}  // namespace pw
