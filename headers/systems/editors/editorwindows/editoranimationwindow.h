#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

class MeshRenderer;

// The animation tracks of one mesh renderer on a timeline.
class EditorAnimationWindow : public EditorWindow
{
public:
    EditorAnimationWindow();

    void Start() override;
    void Render() override;

    // The renderer whose tracks are edited, set by the property editors; not owned.
    MeshRenderer* meshRenderer = nullptr;

private:
    friend struct EditorTypeRegistration;

    // Pixels per second of the timeline.
    float zoom = 10.0f;
    // Playback speed factor.
    int speed = 1;

    VESPER_ALLOCATION_FAMILY(EditorAnimationWindow, "class EditorAnimationWindow");
};
