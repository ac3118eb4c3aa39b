#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"
#include "platform/tween/sequence.h"

namespace pw {

class CanvasGroup;
class GradientEffect;
class LocalizedText;
class RectTransform;
class Text;

// The praise word that pops over the board when a word is solved.
class PraiseControl : public Component {
public:
    std::vector<std::string> PraiseTerms;
    WeakRef<LocalizedText> PraiseLocalize;
    WeakRef<RectTransform> PraiseRt;
    WeakRef<CanvasGroup> PraiseCg;
    WeakRef<pw::Text> PraiseText;
    WeakRef<GradientEffect> BackgroundGradient;  // the layout's, never changed here

    // Hides the praise (a level is being shown).
    void Setup();
    // A random praise; ignored while one is still showing or with animations off.
    void Show();
    bool IsPlaying() const { return _animation.IsPlaying(); }
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildAnimation();
    void SetPraiseActive(bool active);

    Sequence _animation;
    bool _animationsOn = true;
};

}  // namespace pw
