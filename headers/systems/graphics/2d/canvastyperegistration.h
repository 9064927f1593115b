#pragma once

struct RegistrationRun;

// The class blocks of the canvas UI: Button, Canvas, CanvasWidget, Checkbox, InteractiveWidget,
// Panel, Slider, SpriteRenderer2D and TextRenderer.
// Each registers one class in the order of its list (registrationlist.h).
struct CanvasTypeRegistration
{
    static void RegisterButton(RegistrationRun& run);
    static void RegisterCanvas(RegistrationRun& run);
    static void RegisterCanvasWidget(RegistrationRun& run);
    static void RegisterCheckbox(RegistrationRun& run);
    static void RegisterInteractiveWidget(RegistrationRun& run);
    static void RegisterPanel(RegistrationRun& run);
    static void RegisterSlider(RegistrationRun& run);
    static void RegisterSpriteRenderer2D(RegistrationRun& run);
    static void RegisterTextRenderer(RegistrationRun& run);
};
