#pragma once

namespace pw {

class Animator;
class RectTransform;

// The tutorial's pointing hand. The returned rectangle is the point the hand
// touches (move it to aim); its Animator plays "Scratching" (rubbing to and
// fro) and "Pointing" (tapping) on the hand inside, so aiming and animating
// never fight over the same position.
struct FingerPointer {
    RectTransform* Rt = nullptr;
    pw::Animator* Animator = nullptr;
};

FingerPointer BuildFingerPointer(RectTransform& parent);

}  // namespace pw
