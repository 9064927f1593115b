/*
 * Keeps recorded camera paths: it walks their steps, saves and loads them as XML, and makes an
 * object's own camera the active one. "No step" is a default-constructed iterator, distinct from
 * the list's end, and the PathSteps helpers agree on it. MotionRecorder itself activates its
 * camera and passes the rest of its update to a DLL stub.
 */
#include "vesperengines/components/motionrecorder.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/dllstubs.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/gameobject.h"

#include <exception>
#include <iterator>
#include <utility>

// [SECTION] Steps of a path

bool PathSteps::IsNone(const PathStepIterator& step)
{
    return step == PathStepIterator{};
}

// An empty path gives "no step" rather than end(), so callers need only the IsNone test before
// dereferencing.
PathStepIterator PathSteps::First(std::list<PathStep>& path)
{
    return path.empty() ? PathStepIterator{} : path.begin();
}

// On the last step the result is "no step", never end(). Asking again from "no step" or end() is
// allowed and gives the same answer.
PathStepIterator PathSteps::Next(std::list<PathStep>& path, const PathStepIterator& step)
{
    if (IsNone(step) || step == path.end())
        return PathStepIterator{};
    PathStepIterator next = std::next(step);
    return next == path.end() ? PathStepIterator{} : next;
}

// Turns an iterator into an index that still makes sense for another list of the same length.
// end() counts as position size(), so with three steps it gives 3, while "no step" gives nullopt.
// The search walks the list from the front.
std::optional<std::size_t> PathSteps::PositionOf(const std::list<PathStep>& path, const PathStepIterator& step)
{
    if (IsNone(step))
        return std::nullopt;
    std::size_t index = 0;
    for (auto it = path.begin(); it != path.end(); ++it, ++index)
        if (it == step)
            return index;
    if (step == path.end())
        return index;
    return std::nullopt;
}

// The reverse of PositionOf: a position equal to the size gives end(), a larger or absent one
// gives "no step".
PathStepIterator PathSteps::StepAt(std::list<PathStep>& path, std::optional<std::size_t> position)
{
    if (!position || *position > path.size())
        return PathStepIterator{};
    return std::next(path.begin(), static_cast<std::ptrdiff_t>(*position));
}

// Without an owner or a Camera on it, the active camera stays as it was.
void ActivateObjectCamera(const Component& component)
{
    GameObject* object = component.GetGameObject();
    Camera* camera = object != nullptr ? object->GetComponent<Camera>() : nullptr;
    if (camera != nullptr)
        GraphicEngine::GetGraphicEngine()->SetActiveCamera(camera);
}

// [SECTION] Copies

MotionRecorder::MotionRecorder(const MotionRecorder& other) : Behaviour(other)
{
    *this = other;
}

// Only the members are moved, through the assignment; the base part is copied.
MotionRecorder::MotionRecorder(MotionRecorder&& other) : Behaviour(other)
{
    *this = std::move(other);
}

template<typename Other>
void MotionRecorder::TakeMembers(Other&& other)
{
    Behaviour::operator=(other);
    filenameToSaveTo = std::forward<Other>(other).filenameToSaveTo;
    movementSpeed = other.movementSpeed;
    rotationSpeed = other.rotationSpeed;
    rotationDrag = other.rotationDrag;
    stepsPerSecond = other.stepsPerSecond;
    drawPath = other.drawPath;
    startRecording = other.startRecording;
    lastKeyPressed = other.lastKeyPressed;
    replayMode = other.replayMode;
    currRotationSpeed = other.currRotationSpeed;
    currTime = other.currTime;
    // List and iterator travel together, because an iterator copied alone would still refer to the
    // other object's list.
    PathSteps::TakePath(recordedPath, pathReplayModeIterator, std::forward<Other>(other).recordedPath,
                        std::forward<Other>(other).pathReplayModeIterator);
}

MotionRecorder& MotionRecorder::operator=(const MotionRecorder& other)
{
    if (this != &other)
        TakeMembers(other);
    return *this;
}

MotionRecorder& MotionRecorder::operator=(MotionRecorder&& other)
{
    if (this != &other)
        TakeMembers(std::move(other));
    return *this;
}

// [SECTION] The path file

namespace
{
constexpr const char* loadFunction = "MotionRecorder::loadRecordedPath";

// The result is always false, so a loader can log and leave in one return statement.
bool RefusePathFile(const std::string& file, const std::string& reason)
{
    const std::string message = "Cannot read path file " + file + ": " + reason;
    Debug::Log(Debug::Error, message.c_str(), loadFunction, __FILE__, __LINE__);
    return false;
}
} // namespace

bool MotionRecorder::saveRecordedPath(const std::list<PathStep>& path, int stepsPerSecond, const std::string& file)
{
    if (!CheckDataPath(file, "MotionRecorder::saveRecordedPath"))
        return false;
    DataObject root;
    root.name = "Path";
    root.set("noOfSteps", std::to_string(path.size()));
    root.set("stepsPerSecond", std::to_string(stepsPerSecond));
    std::size_t index = 0;
    for (const PathStep& step : path)
    {
        DataObject& child = root.createChild();
        // Children are numbered from 0 in path order. The loader goes by their order and does not
        // read these names.
        child.name = std::to_string(index++);
        child.set("pos", static_cast<std::string>(step.position));
        child.set("rot", static_cast<std::string>(step.rotation));
    }
    std::string text;
    root.writeToXmlString(text);
    return WriteStringToFile(text, file, 1);
}

// Either the whole file is accepted or path and stepsPerSecond keep their old values: everything
// is built in locals and handed over at the end.
bool MotionRecorder::loadRecordedPath(std::list<PathStep>& path, int& stepsPerSecond, const std::string& file)
{
    if (!CheckDataPath(file, loadFunction))
        return false;
    DataObject root;
    if (!root.readAsXml(file))
        return RefusePathFile(file, "no data file in the XML form");

    // The count and the rate are checked before anything is built, so a refused file changes nothing.
    std::uint32_t count = 0;
    int rate = 0;
    try
    {
        // Text that cannot be parsed is reported by an exception, which is turned into a refusal
        // here instead of reaching Awake.
        count = NumberText::Stoul(root.get("noOfSteps", ""));
    }
    catch (const std::exception& error)
    {
        return RefusePathFile(file, std::string("\"noOfSteps\" is not a number (") + error.what() + ")");
    }
    try
    {
        rate = NumberText::Stoi(root.get("stepsPerSecond", ""));
    }
    catch (const std::exception& error)
    {
        return RefusePathFile(file, std::string("\"stepsPerSecond\" is not a number (") + error.what() + ")");
    }
    // Must come before the list is built, as the count comes from the file and decides how many
    // steps are allocated.
    if (count > maxRecordedPathSteps)
        return RefusePathFile(file, "\"noOfSteps\" is above " + std::to_string(maxRecordedPathSteps));
    // MotionPlayback divides by this rate to get the length of a step.
    if (rate <= 0)
        return RefusePathFile(file, "\"stepsPerSecond\" is 0 or less");

    // Children beyond the count are ignored; steps without a child stay zero.
    std::list<PathStep> steps(count);
    auto step = steps.begin();
    std::size_t index = 0;
    for (const DataObject* child : root.getChildren())
    {
        // With a count of 3 and five children, the loop stops at the fourth.
        if (step == steps.end())
            break;
        try
        {
            step->position = Vec3D(child->get("pos", ""));
            step->rotation = Vec3D(child->get("rot", ""));
        }
        catch (const std::exception& error)
        {
            // Steps read so far are dropped with the local list, and the index tells which child
            // was at fault.
            return RefusePathFile(file, "step " + std::to_string(index) + ": " + error.what());
        }
        ++step;
        ++index;
    }
    // After the swap, iterators into the former path refer to the local list, which is destroyed
    // on return. Callers have to set theirs again, as MotionPlayback::Awake does with
    // PathSteps::First.
    path.swap(steps);
    stepsPerSecond = rate;
    return true;
}

// [SECTION] Camera and plug-in

void MotionRecorder::Awake()
{
    ActivateObjectCamera(*this);
}

void MotionRecorder::Update()
{
    // Repeated on each update, so a camera activated elsewhere in the meantime is replaced again.
    ActivateObjectCamera(*this);
    // The remaining per-frame work runs through the stub's slot, which receives this object.
    DLLStub<dllslot::MotionRecorder_Update>::Call(this);
}
