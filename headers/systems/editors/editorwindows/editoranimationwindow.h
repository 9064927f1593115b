#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "vesperengines/gameobject.h"

#include <cstddef>

class AnimationController;
class MeshRenderer;

// The animation tracks of one mesh renderer on a timeline, with a playback panel and a preview
// of the selected track.
class EditorAnimationWindow : public EditorWindow
{
public:
    EditorAnimationWindow();
    // The copy makes its own preview object and renderer, a copy of the source's preview.
    EditorAnimationWindow(const EditorAnimationWindow& other);
    EditorAnimationWindow& operator=(const EditorAnimationWindow&) = delete;

    void Start() override;
    void Render() override;

    // The renderer whose tracks are edited, set by the property editors; not owned.
    MeshRenderer* meshRenderer = nullptr;

    // The timeline's state shared by every animation window.
    struct Timeline
    {
        // Seconds the ruler covers; recomputed every frame.
        float length = 60.0f;
        // Height of the ruler's tick lines.
        float height = 95.0f;
        // The track being dragged, or null.
        AnimationController* draggedTrack = nullptr;
        // -1 the dragged track's start, 0 the whole bar, +1 its end (the play head without a track).
        int dragMode = 0;
        // Mouse x at the previous frame of the drag.
        float lastMouseX = 0.0f;
    };
    static Timeline timeline;

private:
    friend struct EditorTypeRegistration;
    friend struct AnimationWindowAccess;

    void RenderTimeline();
    void RenderPlayback();
    // The lane of each track in list order (-1 for a track that is not drawn).
    static std::vector<int> AssignLanes(const std::vector<AnimationController>& tracks, float zoom);
    // The tasks act on the renderer they were queued for, and only while the window still edits it.
    void QueueCreate(float start);
    void QueueDuplicate(std::size_t index);
    void QueueRemove(std::size_t index);
    bool StillEditing(const MeshRenderer* renderer) const;
    bool IsTrackOf(const AnimationController* track) const;

    // Pixels per second of the timeline.
    float zoom = 10.0f;
    // Playback speed factor.
    int speed = 1;
    // Carries the preview renderer; owned, never part of a level.
    GameObject previewObject;
    // The MeshRenderer of previewObject.
    MeshRenderer* previewRenderer = nullptr;
    // An element of meshRenderer's tracks; not owned.
    AnimationController* selectedTrack = nullptr;
    // Play-head time in seconds.
    float currentTime = 0.0f;
    bool isPlaying = false;

    VESPER_ALLOCATION_FAMILY(EditorAnimationWindow, "class EditorAnimationWindow");
};
