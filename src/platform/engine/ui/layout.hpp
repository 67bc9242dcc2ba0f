// Where UI rects are in canvas space, shared by the renderer and the event system.
//
// Canvas space is the local space of the root canvas's rect: canvas units, y up, origin at the
// canvas rect's pivot (its centre unless a scene moves the pivot). Parents translate and scale
// their children; rotation is drawn but not inherited, so it plays no part here.
#pragma once

#include "platform/engine/math.hpp"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

// The outermost canvas (enabled or not) on the object or an ancestor, or null.
Canvas* RootCanvas(const GameObject& object);

// The object whose local space canvas space is: the root canvas's object, or the topmost
// ancestor when there is no canvas.
const GameObject& CanvasSpaceOwner(const GameObject& object);

// The transform's scale relative to canvas space (the product of local scales below the root).
Vec2 CanvasScale(const Transform& transform);

// A point of the transform's local space (relative to its pivot) in canvas space.
Vec2 LocalToCanvas(const Transform& transform, Vec2 local_point);

// The rect in canvas space: lower-left corner and size, never negative (a mirrored scale
// flips the rect, not its size).
Rect CanvasRect(const RectTransform& rect);

// Screen pixels (origin at the lower left of the screen) to canvas space and back, for a canvas
// scaled to a screen of the given size and centred on it (as the renderer draws it).
Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen_point, int screen_width, int screen_height);
Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvas_point, int screen_width, int screen_height);

}  // namespace engine
