#pragma once

// What the title screen and the pause menu share: finding their named objects with one line in
// the log for each that is missing, the focus moved to a named widget, and the cosine ramp of
// their fades.

#include <cmath>
#include <numbers>
#include <string>

class GameObject;

// The object of that name, or null with a warning naming the component and the object; for the
// look-ups a menu makes once, as it wakes or starts.
GameObject* FindMenuObject(const std::string& name, const char* component, const char* functionName,
                           const char* sourceFile, unsigned long long line);

// The first interactive widget of the object of that name becomes the current widget without
// firing its mouse-over events; nothing happens without the object or the widget.
void HighlightWidget(const std::string& name);

// Makes object inactive or active; nothing for null.
void SetActiveIfThere(GameObject* object, bool active);

// 0 at progress 0, 1 at progress 1, easing in and out along half a cosine period.
inline float CosineRamp(float progress)
{
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * progress);
}
