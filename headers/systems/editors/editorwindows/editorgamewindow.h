#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/engines/editoridle.h"

#include <list>
#include <vector>

class GameObject;
class Level;

// Runs the game inside the editor and owns the editor's play state.
class EditorGameWindow : public EditorWindow
{
public:
    EditorGameWindow();
    // Takes the flags and the picture's rectangle; a copy holds no snapshot.
    EditorGameWindow(const EditorGameWindow& other);
    EditorGameWindow& operator=(const EditorGameWindow& other) = delete;
    ~EditorGameWindow() override;

    void Render() override;
    // Closes the maximised view's modal popup when this frame did not draw it: an open modal that
    // is no longer drawn would still take every click from the rest of the editor.
    void LateUpdate() override;
    // The snapshots taken at Play go.
    void End() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

    // Play/Stop, Pause, Next Frame, Mute and Maximise with their function keys, and Escape.
    void RenderToolbar();
    // Takes a level's objects out of service: archetype links dropped, every component destroyed,
    // children before their parent's components. The root's own components are not touched.
    static void ShutdownHierarchy(GameObject* root);

    // Copies every open level, in list order, before anything changes; false, with an error
    // logged and nothing changed, when one cannot be copied.
    bool Play();
    // Brings every copy back in its old place, the one that was current current again.
    void Stop();
    // The editor's mouse in the game's screen pixels, as the game sees it while it draws: relative
    // to the picture and scaled to the screen, unscaled before the picture has a size.
    Vec2D GameMousePosition(Vec2D mouse) const;
    // "Rendering FPS: " and whole frames per second of a frame of deltaTime seconds; 0 when the
    // quotient is not finite or does not fit an int.
    static int FramesPerSecond(float deltaTime);

    // The game's cursor, remembered by Escape and given back by a click on the picture.
    bool cursorVisibility = true;
    bool cursorLock = false;
    // While set, only this window is drawn (when it is open, visible and its pane's front tab).
    bool isMaximised = false;
    // The game runs; the editor records no undo, refuses its level commands and starts no auto-save.
    bool isPlaying = false;
    bool isMuted = false;
    // The snapshot of the level that was current at Play; one of savedLevels.
    Level* savedLevel = nullptr;
    // Every level open at Play, copied in list order; owned while playing.
    std::vector<Level*> savedLevels;
    // Where the game picture is drawn, in main-window pixels.
    Vec2D imagePosition;
    Vec2D imageSize;

    // One game frame has been asked for.
    static inline bool stepFrame = false;
    // The time scale remembered by Pause.
    static inline float pausedTimeScale = 0.0f;

private:
    void FreeSnapshots();

    // What the game view's last picture was drawn with.
    EditorIdle::ViewPicture drawnWith;

    // The maximised view's popup, and the frame that last drew it.
    unsigned int maximisedPopupId = 0;
    int maximisedPopupFrame = -1;

    // Selection paths of objects of the levels that were not current at Play: no running copy
    // holds them, so they wait for Stop.
    std::vector<std::list<unsigned long long>> heldSelection;
    // The current level's index in the level list at Play.
    unsigned long long savedCurrentIndex = 0;

    VESPER_ALLOCATION_FAMILY(EditorGameWindow, "class EditorGameWindow");
};
