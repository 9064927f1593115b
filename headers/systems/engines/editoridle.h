#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class Camera;

// What the editor has to draw while nothing happens. Each frame tells what it saw; the views ask
// whether their picture must be drawn again and the editor loop whether it may wait for an event.
// A designer sees no difference: everything is drawn as before from the first change on, and for
// a moment after the last one, while Dear ImGui settles hovers, popups and layouts.
class EditorIdle
{
public:
    using Clock = std::chrono::steady_clock;
    // How long after the last change everything is still drawn.
    static constexpr Clock::duration settle = std::chrono::milliseconds(500);
    // The longest wait for an event while idle: the folder watch, the auto-save and the profiler's
    // figures are looked at this often.
    static constexpr int waitMilliseconds = 100;

    // What a view's picture depends on besides the scene: its camera's place, turn and lens and
    // the view's size.
    using ViewKey = std::array<float, 9>;

    // A view's last picture: what it was drawn with, and when.
    struct ViewPicture
    {
        std::optional<ViewKey> key;
        Clock::time_point drawnAt{};
    };

    // The key of a view drawn by camera (null: none) at that size.
    static ViewKey KeyOf(const Camera* camera, float width, float height);

    // The clock read; a test puts a fake one in its place.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // The frame's findings. sceneChange: something that may change what a view shows (a key or a
    // button down, the wheel, typing, a task, play, an asset loading, the selection, the display
    // size). editorChange: something that changes only the editor's own drawing (the mouse moved).
    void Note(bool sceneChange, bool editorChange);
    // True when the view whose last picture is last must be drawn now with current, which last
    // then records: a first picture, another camera or size, or a scene that changed lately. While
    // the scene changes, a view given an interval is drawn at most once an interval, and once more
    // when the changes have stopped.
    bool ViewNeedsDrawing(ViewPicture& last, const ViewKey& current,
                          Clock::duration interval = Clock::duration::zero()) const;
    // True when nothing happened for a while: the loop may wait for an event before the next frame.
    bool MayWait() const;

private:
    bool Settled(Clock::time_point since) const;

    std::optional<Clock::time_point> lastSceneChange;
    std::optional<Clock::time_point> lastEditorChange;
};
