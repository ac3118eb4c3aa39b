/*
 * Pops up a random praise term with a single tween sequence that is built once and then replayed.
 * Show chooses the term, prepares the rectangle and either restarts the sequence or has
 * BuildAnimation create it. The sequence itself switches the praise object on and off through
 * callbacks.
 */
#include "gameplay_ui/praise_control.h"

#include "core/effects_settings.h"
#include "platform/engine/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void PraiseControl::Start() {
    // With no stored setting the flag keeps its present value; a stored one replaces whatever was
    // set before Start.
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
}

void PraiseControl::OnDestroy() {
    // The sequence's callbacks capture this, so it must not outlive the component.
    _animation.Kill();
}

void PraiseControl::SetPraiseActive(bool active) {
    if (RectTransform* rect = PraiseRt.Get()) rect->Owner().SetActive(active);
}

void PraiseControl::Setup() {
    SetPraiseActive(false);
}

void PraiseControl::Show() {
    if (!_animationsOn || PraiseTerms.empty()) return;
    // Drawn before the playing check, so an ignored call still uses up a random number.
    std::string term = PraiseTerms[Random::Range(0, static_cast<int>(PraiseTerms.size()))];
    // One praise at a time: a word solved during the last one gets none.
    if (_animation.IsActive() && _animation.IsPlaying()) return;

    if (LocalizedText* text = PraiseLocalize.Get()) text->SetTerm(term);
    if (RectTransform* rect = PraiseRt.Get()) {
        rect->SetLocalScale(1.0f);
        rect->Owner().SetAsLastSibling();
    }
    if (_animation.IsActive()) {
        _animation.Restart();
    } else {
        BuildAnimation();
    }
}

void PraiseControl::BuildAnimation() {
    RectTransform* rect = PraiseRt.Get();
    CanvasGroup* group = PraiseCg.Get();
    // Nothing is stored here, so the next Show tries to build again.
    if (rect == nullptr || group == nullptr) return;
    _animation = Sequence::Create();
    // Timeline in seconds: on at 0.3, fade in until 0.5, punch from 0.3 to 1.1, fade out from 1.0
    // to 1.4, off at 1.4.
    _animation.InsertCallback(0.3f, [this] { SetPraiseActive(true); })
        .Insert(0.3f, Tween::To([] { return 0.0f; }, [group](float a) { group->Alpha = a; },
                                1.0f, 0.2f)
                          .SetTarget(group))
        .Insert(0.3f, rect->DOPunchScale({0.7f, 0.7f, 0.7f}, 0.8f, 2, 1.0f).SetEase(Ease::OutQuad))
        .Insert(1.0f, group->DOFade(0.0f, 0.4f))
        .InsertCallback(1.4f, [this] { SetPraiseActive(false); });
    // Without auto-kill the finished sequence stays active, which is what lets Show restart it.
    _animation.SetAutoKill(false).SetTarget(this);
}

}  // namespace pw
