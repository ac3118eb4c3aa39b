#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace pw {

class Graphic;

// Base of the controls: the interactable switch (also cleared by groups
// above), the pressed and disabled looks on a target graphic, and the press
// tracking behind them.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class TransitionType { None, ColorTint, Alpha };
    enum class SelectionState { Normal, Pressed, Disabled };

    struct ColorBlock {
        Color Normal = Color::White();
        Color Pressed = Color::FromBytes(200, 200, 200);
        Color Disabled = Color::FromBytes(200, 200, 200, 128);
    };
    struct AlphaBlock {
        float Normal = 1.0f;
        float Pressed = 0.7f;
        float Disabled = 0.5f;
    };

    TransitionType Transition = TransitionType::ColorTint;
    ColorBlock Colors;
    AlphaBlock Alphas;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and no group above says otherwise.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Groups can change interactability at any time; the look follows.
    void Update() override { Refresh(false); }

    virtual void DoStateTransition(SelectionState state, bool instant);
    void Refresh(bool instant);

private:
    WeakRef<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
    SelectionState _state = SelectionState::Normal;
    bool _applied = false;
};

}  // namespace pw
