#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typecallbacks.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class Component;
struct DLLForwardingTestAccess;

// One sample of a recorded path of motion.
struct PathStep
{
    // World position.
    Vec3D position{0.0f, 0.0f, 0.0f};
    // World rotation, Euler angles in degrees.
    Vec3D rotation{0.0f, 0.0f, 0.0f};
};
VESPER_STRUCT_NAME(PathStep);

// A step of a path, or no step at all: a value-made iterator, whose node is none of any list's.
using PathStepIterator = std::list<PathStep>::iterator;
VESPER_TYPE_NAME(PathStepIterator,
                 "class std::_List_iterator<class std::_List_val<struct std::_List_simple_types<struct PathStep> > >");

// A position in a path means nothing outside its own list, so it is never written out: its text
// is empty and reading any text leaves no step, until the owner sets it again.
template<>
struct ClassValueText<PathStepIterator>
{
    static constexpr bool defined = true;
    static std::string ToString(const PathStepIterator&) { return ""; }
    static void FromString(PathStepIterator& step, const std::string&) { step = PathStepIterator{}; }
};

// Steps of a path held as iterators, kept inside their own list: copies of a component take the
// same position in their own copy of the list.
namespace PathSteps
{
bool IsNone(const PathStepIterator& step);
// The first step, or none for an empty path.
PathStepIterator First(std::list<PathStep>& path);
// The step after step, or none after the last one and for no step.
PathStepIterator Next(std::list<PathStep>& path, const PathStepIterator& step);
// The index of step in path; the size for its end; nothing for no step or one of another list.
std::optional<std::size_t> PositionOf(const std::list<PathStep>& path, const PathStepIterator& step);
// The step at that index (the end for the size), or none for nothing or an index beyond it.
PathStepIterator StepAt(std::list<PathStep>& path, std::optional<std::size_t> position);

// Copies (from an lvalue) or moves (from an rvalue) fromPath into toPath and puts toStep on the
// step of toPath where fromStep stands in fromPath; a path moved from is left empty with no step.
template<typename FromPath, typename FromStep>
void TakePath(std::list<PathStep>& toPath, PathStepIterator& toStep, FromPath&& fromPath, FromStep&& fromStep)
{
    const std::optional<std::size_t> position = PositionOf(fromPath, fromStep);
    toPath = std::forward<FromPath>(fromPath);
    toStep = StepAt(toPath, position);
    if constexpr (!std::is_lvalue_reference_v<FromPath>)
    {
        fromPath.clear();
        fromStep = PathStepIterator{};
    }
}
} // namespace PathSteps

// Makes the first Camera of the component's object the renderer's active camera; nothing when it has none.
void ActivateObjectCamera(const Component& component);

// A free-flying rig that records paths of motion: its flight and sampling are the plug-in's; the
// program hands its camera to the renderer and keeps the path files.
class MotionRecorder : public Behaviour
{
public:
    MotionRecorder() = default;
    // The replay position is taken over into the copy's own path.
    MotionRecorder(const MotionRecorder& other);
    MotionRecorder(MotionRecorder&& other);
    MotionRecorder& operator=(const MotionRecorder& other);
    MotionRecorder& operator=(MotionRecorder&& other);
    ~MotionRecorder() override = default;

    // Writes path and its rate to file as a "Path" element in the XML dialect, one child a step.
    // False when the file cannot be written or its name leaves the data folder.
    static bool saveRecordedPath(const std::list<PathStep>& path, int stepsPerSecond, const std::string& file);
    // Reads a path file into path and stepsPerSecond; false, with both unchanged and the reason
    // logged, when the file is missing, not XML, refused by name, or holds no usable count or rate.
    static bool loadRecordedPath(std::list<PathStep>& path, int& stepsPerSecond, const std::string& file);

    // Below "data/", where the recorder's behaviour saves and loads.
    std::string filenameToSaveTo = "path.vpp";
    float movementSpeed = 0.35f;
    float rotationSpeed = 0.75f;
    // Share of the rotation speed lost each frame.
    float rotationDrag = 0.01f;
    int stepsPerSecond = 15;
    bool drawPath = true;
    bool startRecording = true;
    // Seconds since the last command key; commands need at least 0.5 s.
    float lastKeyPressed = 0.0f;
    bool replayMode = false;
    PathStepIterator pathReplayModeIterator{};
    Vec3D currRotationSpeed{0.0f, 0.0f, 0.0f};
    // Seconds elapsed in the current step.
    float currTime = 0.0f;
    std::list<PathStep> recordedPath;

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct MotionTypeRegistration;
    friend struct ::DLLForwardingTestAccess;

    // Every member from other, copied or moved as other is passed.
    template<typename Other>
    void TakeMembers(Other&& other);

    VESPER_ALLOCATION_FAMILY(MotionRecorder, "class MotionRecorder");
};

// Paths above this many steps are refused, so that a small file cannot ask for a huge list.
inline constexpr std::size_t maxRecordedPathSteps = 1000000;
