#pragma once

#include <cmath>

#include "platform/engine/math.h"

namespace pw {

// A 2D affine map: p' = (A*x + C*y + Tx, B*x + D*y + Ty). Interface space is
// y-up, so a positive angle turns counter-clockwise.
struct Affine2D {
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float Tx = 0.0f;
    float Ty = 0.0f;

    // Translate * rotate(degrees) * scale, the order of a transform hierarchy.
    static Affine2D Trs(Vector2 translation, float degrees, Vector2 scale) {
        float radians = degrees * Mathf::Deg2Rad;
        float cs = degrees == 0.0f ? 1.0f : std::cos(radians);
        float sn = degrees == 0.0f ? 0.0f : std::sin(radians);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }

    Vector2 Apply(Vector2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }

    float Determinant() const { return A * D - B * C; }

    // Identity-like garbage is better than NaNs when a scale collapses to zero.
    Affine2D Inverse() const {
        float det = Determinant();
        if (det == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        float inv = 1.0f / det;
        Affine2D r;
        r.A = D * inv;
        r.B = -B * inv;
        r.C = -C * inv;
        r.D = A * inv;
        r.Tx = -(r.A * Tx + r.C * Ty);
        r.Ty = -(r.B * Tx + r.D * Ty);
        return r;
    }

    // This map applied after `inner`.
    Affine2D operator*(const Affine2D& inner) const {
        Affine2D r;
        r.A = A * inner.A + C * inner.B;
        r.B = B * inner.A + D * inner.B;
        r.C = A * inner.C + C * inner.D;
        r.D = B * inner.C + D * inner.D;
        r.Tx = A * inner.Tx + C * inner.Ty + Tx;
        r.Ty = B * inner.Tx + D * inner.Ty + Ty;
        return r;
    }
};

}  // namespace pw
