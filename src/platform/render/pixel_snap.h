#pragma once

#include <optional>

struct SDL_Vertex;

namespace pw {

// SDL's software renderer draws an upright rectangle as a copy or a fill,
// put at the canvas offset plus trunc(x * scale) with an extent of
// trunc(width * scale), each truncated toward zero on its own.

// Where an upright rectangle of four vertices lies, in design units.
struct RectangleExtent {
    float X0 = 0.0f, Y0 = 0.0f, X1 = 0.0f, Y1 = 0.0f;
};

// The extent of `vertices` when they are the four corners of an upright
// rectangle that is not empty; none for other shapes.
std::optional<RectangleExtent> UprightRectangle(const SDL_Vertex* vertices, int count);

// A scaled coordinate that truncates to whole pixel `pixel`, whichever way a
// rounding tips it: the pixel's centre, on its side of zero.
float PixelAim(float pixel);

// Moves an upright rectangle of four vertices onto whole output pixels of a
// canvas drawn at `scale`, so that rectangles that meet in design meet on the
// output too, with no gap and no overlap between them. Other shapes, and
// rectangles that would shrink to nothing, stay as they are.
void SnapRectangleToPixels(SDL_Vertex* vertices, int count, float scale);

}  // namespace pw
