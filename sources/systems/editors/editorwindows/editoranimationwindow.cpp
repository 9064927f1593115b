/*
 * Draws an editor window that lays out the animation tracks of one MeshRenderer on a zoomable
 * ruler and plays the selected track on a private preview object. Each frame Render first drops a
 * renderer that is no longer live, then draws the timeline and then the playback area, so the
 * later steps work on a checked pointer. Changes to the track list itself are handed to
 * EditorTaskSystem as tasks, which check the renderer and the index again when they run. Tracks
 * are held by address inside the renderer's vector, so code that grows or shrinks that vector has
 * to work its pointers out again from indices. Drag state is taken at the start of the timeline
 * pass and set by the items drawn later, so a grab starts to move things on the following frame.
 */
#include "systems/editors/editorwindows/editoranimationwindow.h"

#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/animationcontroller.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/transform.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One static state shared by all windows of this class: the track or play head being dragged, the
// last mouse position and the ruler's length and height.
EditorAnimationWindow::Timeline EditorAnimationWindow::timeline;

namespace
{
// Dear ImGui packs colours as alpha, blue, green, red from the high byte down, which matters for
// the literals passed straight to Line further on.
constexpr ImU32 white = 0xFFFFFFFF;
constexpr ImU32 grey = 0xFF808080;

void Line(ImDrawList* drawList, ImVec2 from, ImVec2 to, ImU32 colour)
{
    drawList->PathLineTo(from);
    drawList->PathLineTo(to);
    // PathStroke draws the collected points and clears the path, so each call starts with an empty
    // one.
    drawList->PathStroke(colour, 0, 1.0f);
}

bool LeftDown()
{
    return KeyStateIsDown(Input::inputMap[static_cast<int>(KeyCode::Mouse0)]);
}

// Where track stands in tracks, or -1 when it is not one of its elements.
std::ptrdiff_t IndexIn(const AnimationController* track, const std::vector<AnimationController>& tracks)
{
    // Works on addresses alone and never reads through track, so a stale pointer can be tested
    // here. The range is half open: with three tracks, the address of the second gives 1 and
    // data() + 3 gives -1.
    if (track == nullptr || tracks.empty() || track < tracks.data() || track >= tracks.data() + tracks.size())
        return -1;
    return track - tracks.data();
}

// A pointer to the track at index before an erase, moved to where that track stands after it;
// null for the erased track itself.
AnimationController* AfterErase(std::vector<AnimationController>& tracks, std::ptrdiff_t erased, std::ptrdiff_t before)
{
    // An erase moves every later element down by one. With index 1 erased, a pointer to index 3
    // becomes index 2, index 0 stays, and index 1 itself gives null.
    if (before < 0 || before == erased)
        return nullptr;
    return &tracks[static_cast<std::size_t>(before > erased ? before - 1 : before)];
}
} // namespace

EditorAnimationWindow::EditorAnimationWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

// Both windows edit the same renderer afterwards, so the copied selectedTrack still points into a
// list that the copy uses too. The preview object is not in the initialiser list.
EditorAnimationWindow::EditorAnimationWindow(const EditorAnimationWindow& other)
    : EditorWindow(other), meshRenderer(other.meshRenderer), zoom(other.zoom), speed(other.speed),
      selectedTrack(other.selectedTrack), currentTime(other.currentTime), isPlaying(other.isPlaying)
{
    // A copied GameObject would share its components with the source, and both would delete them:
    // the copy makes a preview of its own, showing what the source's showed.
    if (other.previewRenderer != nullptr)
    {
        // Start has to come first, since it creates the previewRenderer that the next line writes
        // through.
        Start();
        previewRenderer->CopyAsPreview(*other.previewRenderer);
    }
}

// Gives the preview object its components and keeps the renderer among them. Until this has run
// there is no preview renderer to fill, which is why the drawing code tests previewRenderer for
// null.
void EditorAnimationWindow::Start()
{
    previewObject.AddComponent<Transform>();
    previewRenderer = previewObject.AddComponent<MeshRenderer>();
}

void EditorAnimationWindow::Render()
{
    // The renderer belongs to a scene object that can go away between frames. Clearing the pointer
    // here lets the methods below test for null only.
    if (!IMGUI::IsLive(meshRenderer))
        meshRenderer = nullptr;
    ImGui::TextUnformatted("Mesh Renderer");
    IMGUI::EditValue(&meshRenderer);
    RenderTimeline();
    RenderPlayback();
}

// [SECTION] Tasks

bool EditorAnimationWindow::StillEditing(const MeshRenderer* renderer) const
{
    // Guards the queued tasks. The renderer captured when the button was pressed must still be the
    // one shown and still be live, otherwise the task leaves it alone. The comparisons come before
    // any access through the pointer.
    return renderer != nullptr && renderer == meshRenderer && IMGUI::IsLive(renderer);
}

bool EditorAnimationWindow::IsTrackOf(const AnimationController* track) const
{
    // Tells whether the pointer lies inside the current renderer's list. It proves the address,
    // not that the same track still stands there.
    return meshRenderer != nullptr && IndexIn(track, meshRenderer->m_AnimController) >= 0;
}

void EditorAnimationWindow::QueueCreate(float start)
{
    MeshRenderer* renderer = meshRenderer;
    EditorTaskSystem::QueueTask("Create Animation", [this, renderer, start] {
        // start is in seconds, and the new track runs for five: a start of 12 gives the range 12
        // to 17.
        if (StillEditing(renderer))
            renderer->CreateAnimationTrack(start, static_cast<double>(start) + 5.0, true);
    });
}

void EditorAnimationWindow::QueueDuplicate(std::size_t index)
{
    MeshRenderer* renderer = meshRenderer;
    EditorTaskSystem::QueueTask("Duplicate Animation", [this, renderer, index] {
        // The index was taken while drawing and the list may have become shorter since, so it is
        // checked against the present size.
        if (!StillEditing(renderer) || index >= renderer->m_AnimController.size())
            return;
        // The position is noted before the append, because growing the vector can move its
        // elements and leave selectedTrack pointing at old storage. Appending at the end keeps
        // existing indices valid, so the same index finds the track again.
        const std::ptrdiff_t selected = IndexIn(selectedTrack, renderer->m_AnimController);
        // Copied first: the append may move the list the source lives in.
        AnimationController copy = renderer->m_AnimController[index];
        renderer->AppendTrack(std::move(copy));
        if (selected >= 0)
            selectedTrack = &renderer->m_AnimController[static_cast<std::size_t>(selected)];
    });
}

void EditorAnimationWindow::QueueRemove(std::size_t index)
{
    MeshRenderer* renderer = meshRenderer;
    EditorTaskSystem::QueueTask("Remove Animation", [this, renderer, index] {
        if (!StillEditing(renderer) || index >= renderer->m_AnimController.size())
            return;
        std::vector<AnimationController>& tracks = renderer->m_AnimController;
        const auto erased = static_cast<std::ptrdiff_t>(index);
        // Both positions must be read before the erase. Afterwards the old addresses hold the
        // tracks that moved down, and the pointers would silently name a neighbour.
        const std::ptrdiff_t asked = IndexIn(renderer->CurrentAnimControllerSet, tracks);
        const std::ptrdiff_t playing = IndexIn(renderer->mPlayingTrack, tracks);
        tracks.erase(tracks.begin() + erased);
        // The renderer's own track pointers stay on their tracks; the erased one designates none.
        renderer->CurrentAnimControllerSet = AfterErase(tracks, erased, asked);
        renderer->mPlayingTrack = AfterErase(tracks, erased, playing);
        if (timeline.draggedTrack != nullptr && IndexIn(timeline.draggedTrack, tracks) < 0)
            timeline.draggedTrack = nullptr;
    });
}

// [SECTION] Timeline

std::vector<int> EditorAnimationWindow::AssignLanes(const std::vector<AnimationController>& tracks, float zoom)
{
    // Places each track in the first lane where it overlaps nothing. Ranges that only touch may
    // share a lane: with 0 to 5, 3 to 8 and 5 to 9, the first takes lane 0, the second lane 1, and
    // the third lane 0 again because it starts exactly where the first ends. The order of the list
    // decides who gets the upper lane.
    std::vector<int> lanes(tracks.size(), -1);
    // The ranges already in each lane.
    std::vector<std::vector<std::pair<double, double>>> occupied;
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        const double start = tracks[i].startAnimation;
        const double end = tracks[i].endAnimation;
        // An empty or reversed range keeps lane -1 and is not drawn. Dear ImGui would read a zero
        // button width as fit to the label and a negative one as measured from the right edge.
        if ((end - start) * zoom <= 0.0)
            continue;
        std::size_t lane = 0;
        for (; lane < occupied.size(); ++lane)
        {
            const bool free = std::all_of(occupied[lane].begin(), occupied[lane].end(), [&](const auto& other) {
                return start >= other.second || other.first >= end;
            });
            if (free)
                break;
        }
        if (lane == occupied.size())
            occupied.emplace_back();
        occupied[lane].emplace_back(start, end);
        lanes[i] = static_cast<int>(lane);
    }
    return lanes;
}

void EditorAnimationWindow::RenderTimeline()
{
    // A model without animation still has its tracks drawn, but greyed and disabled; without a
    // model the track area is left out altogether. The order of the test below keeps mModel from
    // being read when there is none.
    const bool hasModel = meshRenderer != nullptr && meshRenderer->mModel != nullptr;
    const bool disabled = !hasModel || !meshRenderer->mModel->GetGotAnim();
    // The flag and the style pushed here are popped at the very end of the method, so no path may
    // return in between.
    ImGui::PushItemFlag(ImGuiItemFlags_Disabled, disabled);
    const float alpha = ImGui::GetStyle().Alpha;
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, disabled ? alpha * 0.5f : alpha);

    ImGui::NewLine();
    ImGui::TextUnformatted("Timeline (Sec)");
    ImGui::BeginChild(IMGUI::MakeHiddenLabel(meshRenderer).c_str(), ImVec2(0.0f, 95.0f), true,
                      ImGuiWindowFlags_AlwaysHorizontalScrollbar);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // x0 follows the horizontal scroll, so second s lies at x0 + s * zoom on the screen. The
    // vertical scroll is added back to y0, which keeps the ruler in place.
    const float x0 = ImGui::GetCursorScreenPos().x;
    const float y0 = ImGui::GetCursorScreenPos().y + ImGui::GetScrollY();

    // Ruler: a tick a second, a long labelled one every five, five seconds past the last track.
    timeline.height = ImGui::GetContentRegionAvail().y;
    // Uses the length left by the previous frame. A length of 60 gives 5 * (12 + 1) = 65 ticks, so
    // the last tick is a labelled one.
    const int ticks = 5 * (static_cast<int>(timeline.length) / 5 + 1);
    for (int i = 0; i <= ticks; ++i)
    {
        const float x = x0 + static_cast<float>(i) * zoom;
        const bool major = i % 5 == 0;
        // The half pixel puts a line one pixel wide on pixel centres, which keeps it sharp.
        Line(drawList, ImVec2(x + 0.5f, y0 + (major ? 0.0f : 5.0f) + 0.5f), ImVec2(x + 0.5f, y0 + timeline.height + 0.5f),
             major ? white : grey);
        if (major)
        {
            ImGui::SetCursorScreenPos(ImVec2(x + 3.0f, y0 - 5.0f));
            ImGui::TextUnformatted(std::to_string(i).c_str());
        }
    }
    Line(drawList, ImVec2(x0 + 0.5f, y0 + 10.5f), ImVec2(x0 + static_cast<float>(ticks + 1) * zoom + 0.5f, y0 + 10.5f),
         grey);

    // Starts over each frame at no less than a minute or the visible width, whichever is longer:
    // 900 pixels at zoom 10 give 90 seconds. The pass over the tracks below then stretches it to
    // the latest end.
    timeline.length = std::max(60.0f, ImGui::GetContentRegionAvail().x / zoom);
    ImGui::SetCursorScreenPos(ImVec2(x0, y0 + 15.0f));

    if (hasModel)
    {
        const float mouseX = ImGui::GetIO().MousePos.x;
        const KeyState left = Input::inputMap[static_cast<int>(KeyCode::Mouse0)];
        if (left == KeyState::Released)
        {
            timeline.draggedTrack = nullptr;
            timeline.dragMode = 0;
            timeline.lastMouseX = 0.0f;
        }
        else if (LeftDown())
        {
            // Mouse travel in pixels becomes seconds: 40 pixels at zoom 20 move by 2. The last
            // position is updated on every frame the button is held, so each step counts once.
            const float d = (mouseX - timeline.lastMouseX) / zoom;
            timeline.lastMouseX = mouseX;
            // With a track held, mode 0 shifts both ends and keeps the duration, -1 moves the
            // start and 1 moves the end. Without a track, a mode other than 0 means the play head
            // is held.
            if (AnimationController* track = timeline.draggedTrack)
            {
                // Nothing keeps the start before the end: such a track hides until it is dragged back.
                if (timeline.dragMode >= 0)
                    track->endAnimation += d;
                if (timeline.dragMode <= 0)
                    track->startAnimation += d;
            }
            else if (timeline.dragMode != 0)
                currentTime += d;
        }

        const ImVec2 avail = ImGui::GetContentRegionAvail();
        // The child begins at the content's left edge, so the scrolled distance is added to its
        // width to make it reach the visible right edge.
        ImGui::BeginChild("##Body", ImVec2(ImGui::GetScrollX() + avail.x, avail.y), false, 0);
        if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
            KeyStateIsDown(Input::inputMap[17]))
            zoom = std::clamp(zoom + ImGui::GetIO().MouseWheel, 10.0f, 50.0f);

        if (ImGui::BeginPopupContextWindow(IMGUI::MakeHiddenLabel(meshRenderer).c_str(),
                                           ImGuiPopupFlags_MouseButtonRight))
        {
            if (ImGui::Button("Create"))
            {
                // Uses the place where the popup was opened, not where the mouse now presses the
                // button. A right click 100 pixels from x0 at zoom 20 asks for a track at second
                // 5.
                QueueCreate((ImGui::GetMousePosOnOpeningCurrentPopup().x - x0) / zoom);
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }

        std::vector<AnimationController>& tracks = meshRenderer->m_AnimController;
        // Runs before the lanes are assigned, so that layout and drawing see the same clamped
        // starts. Only the start is raised to 0; a track dragged past the left edge becomes
        // shorter if its end moved with it.
        for (AnimationController& track : tracks)
        {
            timeline.length = std::max(timeline.length, static_cast<float>(track.endAnimation));
            track.startAnimation = std::max(track.startAnimation, 0.0);
        }
        const std::vector<int> lanes = AssignLanes(tracks, zoom);
        for (std::size_t i = 0; i < tracks.size(); ++i)
        {
            if (lanes[i] < 0)
                continue;
            AnimationController& track = tracks[i];
            const float start = static_cast<float>(track.startAnimation);
            const float w = static_cast<float>(track.endAnimation - track.startAnimation) * zoom;
            const float y = 25.0f * static_cast<float>(lanes[i]);
            // Must be called straight after the item it belongs to, since both queries refer to
            // the last one submitted.
            const auto grab = [&track, mouseX](int mode) {
                if (ImGui::IsItemClicked(0) && ImGui::IsItemActive())
                {
                    timeline.draggedTrack = &track;
                    timeline.lastMouseX = mouseX;
                    timeline.dragMode = mode;
                }
            };

            ImGui::SetCursorPos(ImVec2(zoom * start, y));
            const std::string label = track.animationName + IMGUI::MakeHiddenLabel(&track);
            if (ImGui::Button(label.c_str(), ImVec2(w, 20.0f)))
            {
                selectedTrack = &track;
                if (previewRenderer != nullptr)
                    previewRenderer->CopyAsPreview(*meshRenderer);
            }
            grab(0);
            ImGui::SetItemAllowOverlap();

            if (ImGui::BeginPopupContextItem(IMGUI::MakeHiddenLabel(&track).c_str(), ImGuiPopupFlags_MouseButtonRight))
            {
                if (ImGui::Button("Duplicate"))
                {
                    // The index goes into a task, so the vector does not change under the loop
                    // that is walking it.
                    QueueDuplicate(i);
                    ImGui::CloseCurrentPopup();
                }
                if (ImGui::Button("Remove"))
                {
                    QueueRemove(i);
                    ImGui::CloseCurrentPopup();
                }
                ImGui::EndPopup();
            }

            // Two strips five pixels wide lie over the ends of the bar, the left one for the start
            // and the right one for the end.
            ImGui::SetCursorPos(ImVec2(zoom * start, y));
            ImGui::Button("##Left", ImVec2(5.0f, 20.0f));
            grab(-1);
            ImGui::SetCursorPos(ImVec2(zoom * start + w - 5.0f, y));
            ImGui::Button("##Right", ImVec2(5.0f, 20.0f));
            grab(1);
        }
        ImGui::EndChild();
    }

    // Play head.
    currentTime = std::max(0.0f, currentTime);
    const float x = x0 + currentTime * zoom;
    // Green while playing, red while stopped.
    Line(drawList, ImVec2(x + 0.5f, y0 + 10.5f), ImVec2(x + 0.5f, y0 + 62.5f), isPlaying ? 0xFF00FF00 : 0xFF0000FF);
    ImGui::SetCursorScreenPos(ImVec2(x - 1.0f, y0 + 10.0f));
    ImGui::SetItemAllowOverlap();
    ImGui::InvisibleButton("##TimelineSlider", ImVec2(3.0f, 52.0f));
    if (ImGui::IsItemClicked(0) && ImGui::IsItemActive())
    {
        timeline.draggedTrack = nullptr;
        timeline.lastMouseX = ImGui::GetIO().MousePos.x;
        // Clearing the track and setting a mode other than 0 is how the drag code above recognises
        // the play head.
        timeline.dragMode = 1;
    }

    // EndChild is due whatever BeginChild returned, and the two pops undo the pushes in reverse
    // order.
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopItemFlag();
}

// [SECTION] Playback

void EditorAnimationWindow::RenderPlayback()
{
    if (meshRenderer == nullptr || meshRenderer->mModel == nullptr)
        return;
    // Everything below reads through selectedTrack, so a pointer that no longer lies in the shown
    // renderer's list is dropped first.
    if (!IsTrackOf(selectedTrack))
    {
        selectedTrack = nullptr;
        return;
    }
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // The preview is square: 400 by 600 of free space gives 350, and anything smaller than 250
    // either way still gives 200.
    const float side = std::max(std::min(avail.x, avail.y) - 50.0f, 200.0f);

    ImGui::NewLine();
    ImGui::BeginGroup();
    // isPlaying is read after the button call, so the test sees the state that the call left
    // behind. Stopping puts the play head back at the track's start.
    if (IMGUI::ToggleButton("Stop (F1)", "Play (F1)", isPlaying, static_cast<KeyCode>(112)) && !isPlaying)
        currentTime = static_cast<float>(selectedTrack->startAnimation);
    ImGui::SameLine();
    // Cycles through 1, 2 and 3 and back to 1.
    if (ImGui::Button(("X" + std::to_string(speed)).c_str()))
        speed = speed + 1 > 3 ? 1 : speed + 1;

    if (isPlaying)
    {
        // At speed 2, a frame of 0.016 seconds moves the head from 1.0 to 1.032.
        float t = static_cast<float>(speed) * Time::GetTime().deltaTime + currentTime;
        currentTime = t;
        if (static_cast<double>(t) > selectedTrack->endAnimation)
        {
            if (selectedTrack->loop)
            {
                // A loop restarts exactly at the start and drops the time by which the frame
                // overshot the end.
                t = static_cast<float>(selectedTrack->startAnimation);
                currentTime = t;
            }
            else
            {
                // A track that does not loop plays once: it stops where it passed its end.
                isPlaying = false;
            }
        }
        if (previewRenderer != nullptr)
            previewRenderer->mAnimTime = t;
    }

    GraphicEngine* renderer = GraphicEngine::GetExisting();
    // Without a graphic engine the image is drawn with texture 0. The vertical texture coordinates
    // below run from 1 to 0, which turns the picture upright when its rows are stored bottom
    // first.
    const unsigned texture = renderer != nullptr ? renderer->RenderObject(&previewObject) : 0u;
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), ImVec2(side, side),
                 ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), grey, 0.0f,
                                        ImDrawFlags_RoundCornersAll, 1.0f);
    ImGui::EndGroup();
    ImGui::SameLine();

    ImGui::BeginChild("##Animation", ImVec2(0.0f, 0.0f), true, 0);
    IMGUI::EditValue(selectedTrack);
    ImGui::EndChild();
}
