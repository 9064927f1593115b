#pragma once

class RTTISystem;

// The registration of the canvas UI: the widget enumerations, then Button, Canvas,
// CanvasWidget, Checkbox, InteractiveWidget, Panel, Slider, SpriteRenderer2D and TextRenderer
// with their members. CanvasSystem is not registered.
struct CanvasTypeRegistration
{
    static void Register(RTTISystem& registry);
};
