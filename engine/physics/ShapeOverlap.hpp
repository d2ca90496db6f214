#pragma once
// Whether two shapes of the world overlap, with the answer Box2D's own overlap test gives (internal to the
// physics module). Box2D finds it by a distance computation between the shapes, which is most of what the
// trigger scan costs; most pairs are clearly apart or clearly one inside the other, and a few plane tests
// against a polygon's edges settle those. Pairs that come within a millimetre of touching, and shapes other
// than circles and polygons, are left to Box2D.

#include <box2d/b2_math.h>

class b2Shape;

namespace engine {

/// Child 0 of each shape, placed by its body's transform; the same as b2TestOverlap(&a, 0, &b, 0, xfA, xfB).
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

}  // namespace engine
