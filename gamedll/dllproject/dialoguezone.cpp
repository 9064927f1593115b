// Dialogue zones: a trigger volume that plays a scene of timed 3D text lines with their voices,
// holds the player to walking, eases the fog toward a dialogue look and may dissolve the level.

#include "dllbinding.h"
#include "dllbodies.h"
#include "dialoguesteps.h"
#include "linkaccess.h"
#include "utilities.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/materials.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\dialoguezone";

void Log(const std::string& text, const char* label, unsigned long long line)
{
    Debug::Log(Debug::Warning, text.c_str(), label, sourceFile, line);
}

// Where one prepared dissolve value lives: the vector's first dissolve entry, found again at every
// use, since a material vector may grow (another zone's Awake appends) or be sorted and move it.
struct DissolveRef
{
    // Borrowed, not owned: the component may be destroyed while this entry remains, so
    // SetLevelDissolve asks IsLiveComponent before it follows the pointer.
    MeshRenderer* renderer;
    // The index to hand to GetMaterialVec, not a position inside the vector; that position is
    // searched for at each use.
    int vector;
};

// Per zone; a reload starts it empty and the zone finds its values again at the next use.
std::unordered_map<const DialogueZone*, std::vector<DissolveRef>>& DissolveRefs()
{
    // The key is the zone's address. Awake replaces or erases the entry under it, so a zone
    // created at a reused address does not inherit another zone's list.
    static std::unordered_map<const DialogueZone*, std::vector<DissolveRef>> refs;
    return refs;
}

float FrameTime(const DialogueZone* self)
{
    // Update reads its frame time here once and passes it down, so the fog, the skip hold and the
    // line clock of a zone follow the same choice of scaled or unscaled time.
    Time& time = Time::GetTime();
    return self->useUnscaledDt ? time.GetDeltaTime() : time.GetScaledDeltaTime();
}

ThirdPersonController* TriggeringController(const DialogueZone* self)
{
    // Looked up afresh at each call, so no controller pointer is kept between frames. A null
    // result turns SetWalkOnly into a no-op, which is the case for a zone that has no triggering
    // object.
    return self->triggeringObj != nullptr ? self->triggeringObj->GetComponent<ThirdPersonController>() : nullptr;
}

void SetGates(DialogueZone* self, bool enabled)
{
    for (BoxCollider* gate : self->playerGateColliders)
        if (gate != nullptr)
            gate->SetIsEnabled(enabled);
}

void SetWalkOnly(DialogueZone* self, bool on)
{
    if (ThirdPersonController* controller = TriggeringController(self))
        controller->walkOnly = on;
}

void SetSkipAlpha(DialogueZone* self, float alpha)
{
    if (self->skipText != nullptr)
        self->skipText->color.a = alpha;
}

// The line's factors on the renderer's object: applied while it shows, taken back after. A zero
// factor is not taken back, as nothing divides by it.
void ScaleLine(Text3DRenderer* renderer, const DialogueItem& item, bool apply)
{
    // The factors are multiplied into the current world scale, so each apply needs exactly one
    // undo with the same item. With a factor of 2, a scale of 3 becomes 6 and goes back to 3; a
    // second undo would leave 1.5. The z scale is written back as it was read.
    Transform* transform = renderer->GetGameObject()->GetTransform();
    Vec3D scale = transform->GetWorldScale();
    if (apply)
    {
        scale.x *= item.scaleMult.x;
        scale.y *= item.scaleMult.y;
    }
    else
    {
        if (item.scaleMult.x != 0.0f)
            scale.x /= item.scaleMult.x;
        if (item.scaleMult.y != 0.0f)
            scale.y /= item.scaleMult.y;
    }
    transform->SetWorldScale(scale);
}

// Whether the object's meshes take part in the level dissolve: the triggering object and its
// direct children keep theirs (a null trigger also spares every object without a parent).
bool DissolvesWithLevel(const DialogueZone* self, GameObject* object)
{
    return object != self->triggeringObj && object->GetParent() != self->triggeringObj &&
           object->GetComponent<MeshRenderer>() != nullptr;
}

std::size_t FirstDissolveEntry(const std::vector<Materials>& materials)
{
    // Returns the vector's size when there is no such entry, and callers test for that before
    // indexing.
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].type == _DISSOLVE)
            return i;
    return materials.size();
}

// The dissolve entries of the level's meshes; with prepare, each vector's first one (appended
// where there is none) gets the zone's texture and edge and starts shown.
std::vector<DissolveRef> FindDissolveEntries(DialogueZone* self, bool prepare)
{
    // The edge colour is written as 0 to 255 channels and scaled to 0 to 1, so red is about 0.196
    // and green about 0.157.
    const Vec3D edge(50.0f / 255.0f, 40.0f / 255.0f, 0.0f);
    std::vector<DissolveRef> refs;
    for (GameObject* object : FindComponentsOfType<MeshRenderer>())
    {
        if (!DissolvesWithLevel(self, object))
            continue;
        MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
        // GetMaterialVec is asked for index 0, 1, 2 and so on until it gives null, which ends the
        // walk for this renderer.
        for (int index = 0; std::vector<Materials>* materials = renderer->GetMaterialVec(index); ++index)
        {
            std::size_t entry = FirstDissolveEntry(*materials);
            // Without prepare the materials are left as they are, so a vector that has no dissolve
            // entry is passed over rather than given one.
            if (!prepare && entry == materials->size())
                continue;
            if (entry == materials->size())
            {
                Materials added;
                added.type = _DISSOLVE;
                materials->push_back(added);
            }
            if (prepare)
            {
                // The reference is taken after the append, because push_back may move the vector's
                // storage. For a vector that had no entry, the old size is now the index of the
                // new last element.
                Materials& material = (*materials)[entry];
                material.image = self->dissolveTexture;
                material.dissolveEdgeColor = edge;
                material.dissolveEdgeCount = 2;
                material.dissolve = 0.0f;
            }
            refs.push_back({renderer, index});
        }
    }
    return refs;
}

void SetLevelDissolve(DialogueZone* self, float value)
{
    auto found = DissolveRefs().find(self);
    // The search result is stored even when it is empty, so a level without dissolve entries is
    // searched once and not again on the next frame. The search does not prepare, as that would
    // reset values already in use.
    if (found == DissolveRefs().end())
        found = DissolveRefs().emplace(self, FindDissolveEntries(self, false)).first;
    for (const DissolveRef& ref : found->second)
    {
        // This test has to come before GetMaterialVec, which would otherwise be called on a
        // renderer that no longer exists.
        if (!IsLiveComponent(ref.renderer))
            continue;
        std::vector<Materials>* materials = ref.renderer->GetMaterialVec(ref.vector);
        if (materials == nullptr)
            continue;
        const std::size_t entry = FirstDissolveEntry(*materials);
        if (entry < materials->size())
            (*materials)[entry].dissolve = value;
    }
}

void StopLevelParticles()
{
    // Update calls this on each playing frame after the delay, so an emitter that turns up later
    // is silenced too. The old rates are not kept, so ending the scene does not bring them back.
    for (GameObject* object : FindComponentsOfType<ParticleEmitter>())
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(object->GetComponent("ParticleEmitter")))
        {
            emitter->EmissionRate = 0;
            emitter->BurstAmount = 0;
        }
}

// Eases current toward target from the captured start, covering the whole range in about a second.
float EaseToward(float current, float start, float target, float dt)
{
    // Progress is worked back from current itself, so no timer is stored. From 0.2 toward 0.6 with
    // current at 0.4 and dt 0.1, x is 0.5 + 0.1 = 0.6 and the result is 0.44. When start equals
    // target the length is 0, which counts as done and gives the target.
    const float x = std::clamp(ClampedProgress(std::fabs(current - start), std::fabs(start - target)) + dt, 0.0f, 1.0f);
    return (target - start) * x + start;
}

void ReturnPool(DialogueZone* self, DialogueItem* item, Text3DRenderer* renderer)
{
    // The item must be the one whose factors are on this renderer now. The caller still has to
    // remove the pair from activeLines, or the factors would be undone a second time later.
    ScaleLine(renderer, *item, false);
    renderer->dissolve = 1.0f;
    self->textRenderers.push_back(renderer);
}

void ShowLines(DialogueZone* self)
{
    for (auto line = self->activeLines.begin(); line != self->activeLines.end();)
    {
        // The keys of activeLines are addresses of elements of dialogueItems, so that container
        // must not move its elements while lines are on screen.
        const DialogueItem& item = *line->first;
        // The line's own clock is the scene clock less its timestamp; fadeTimes.x is the fade in
        // and fadeTimes.y the fade out.
        const std::optional<float> dissolve =
            LineDissolve(self->intervalTimer - item.timestamp, item.fadeTimes.x, item.duration, item.fadeTimes.y);
        if (dissolve)
        {
            line->second->dissolve = *dissolve;
            ++line;
            continue;
        }
        ReturnPool(self, line->first, line->second);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // skips the increment.
        line = self->activeLines.erase(line);
    }
}

void HandleSkip(DialogueZone* self, float dt)
{
    InputProfile* profile = Input::GetProfile();
    // The hold has to be unbroken: letting go of the key takes the else branch below, which sets
    // the timer back to 0.
    const bool held =
        profile != nullptr && profile->GetKey("ActionDown") && self->canSkip && self->skipHoldTimer < 1.0f;
    if (held)
    {
        self->skipHoldTimer += dt;
        if (self->skipHoldTimer >= 1.0f)
        {
            // With the counter past the last item NextLine starts nothing more, and with the clock
            // at sceneDuration the lines on screen run out in ShowLines. NextLine then ends the
            // scene once activeLines is empty, so the skip takes the normal way out.
            self->lineCounter = static_cast<int>(self->dialogueItems.size());
            self->intervalTimer = self->sceneDuration;
            self->skipHoldTimer = 0.0f;
            SetSkipAlpha(self, 0.0f);
            for (AudioSource* source : self->audioSrcs)
                if (source != nullptr)
                    source->stop();
        }
    }
    else
    {
        self->skipHoldTimer = 0.0f;
        SetSkipAlpha(self, 0.0f);
    }
    // The hold time in seconds doubles as the prompt's alpha: 0.4 seconds held shows it at 0.4.
    // After a completed skip the clock equals sceneDuration, so the prompt stays hidden.
    if (self->canSkip && self->sceneDuration > self->intervalTimer)
        SetSkipAlpha(self, self->skipHoldTimer);
}

// A renderer for the next line: the pool's front, else the oldest line on screen taken over.
Text3DRenderer* TakeRenderer(DialogueZone* self)
{
    if (!self->textRenderers.empty())
    {
        Text3DRenderer* renderer = self->textRenderers.front();
        self->textRenderers.pop_front();
        return renderer;
    }
    // No renderer is free and none can be taken over. NextLine then shows no text but still voices
    // the line and moves on.
    if (self->activeLines.empty())
        return nullptr;
    // Age is judged by timestamp, so the result does not depend on the order in which the
    // container holds its lines.
    auto oldest = self->activeLines.begin();
    for (auto line = self->activeLines.begin(); line != self->activeLines.end(); ++line)
        if (line->first->timestamp < oldest->first->timestamp)
            oldest = line;
    Text3DRenderer* renderer = oldest->second;
    // The old line's factors come off before the new line puts its own on; otherwise the two would
    // multiply and the text would keep a wrong size.
    ScaleLine(renderer, *oldest->first, false);
    self->activeLines.erase(oldest);
    return renderer;
}

// The first idle voice takes the line's clip (the front one when every voice speaks) and goes
// to the back of the rotation.
void Voice(DialogueZone* self, const DialogueItem& item)
{
    std::list<AudioSource*>& sources = self->audioSrcs;
    auto chosen = std::find_if(sources.begin(), sources.end(),
                               [](const AudioSource* source) { return source != nullptr && !source->isPlaying; });
    const bool allSpeaking = chosen == sources.end();
    // Each use moves a voice to the back, so the front one is the voice whose turn was longest
    // ago.
    if (allSpeaking)
        chosen = sources.begin();
    // Covers an empty list, where begin equals end, and a null at the front.
    if (chosen == sources.end() || *chosen == nullptr)
        return;
    AudioSource* source = *chosen;
    if (item.audioClip != nullptr)
    {
        if (allSpeaking)
            source->stop();
        source->setExistingClip(item.audioClip);
        source->play();
    }
    // Splicing relinks the list node without copying it. A line without a clip also passes its
    // voice to the back, though nothing is played.
    sources.splice(sources.end(), sources, chosen);
}

void NextLine(DialogueZone* self)
{
    if (self->lineCounter >= static_cast<int>(self->dialogueItems.size()))
    {
        // The scene is over when no items are left to start and the last line on screen has faded
        // out, not when the last line starts.
        if (self->activeLines.empty())
            DialogueZone_EndDialogue(self);
        return;
    }
    DialogueItem& item = self->dialogueItems[static_cast<std::size_t>(self->lineCounter)];
    // Items are taken strictly in order, at most one per frame. An item with an earlier timestamp
    // than the one before it waits its turn, and two items with equal timestamps start on
    // successive frames.
    if (self->intervalTimer < item.timestamp)
        return;
    if (Text3DRenderer* renderer = TakeRenderer(self))
    {
        // Starts fully dissolved; ShowLines has already run this frame and gives the first visible
        // value on the next one.
        renderer->dissolve = 1.0f;
        ScaleLine(renderer, item, true);
        self->activeLines[&item] = renderer;
        // A character the font lacks leaves the renderer's old text; the scene goes on.
        try
        {
            renderer->setText(item.text);
        }
        catch (const std::exception& error)
        {
            Log(std::string("DialogueZone: a line cannot be shown: ") + error.what(), "DialogueZone_Update", __LINE__);
        }
    }
    Voice(self, item);
    // Advances even when no renderer was found or the text was refused, so one bad line cannot
    // hold up the scene.
    ++self->lineCounter;
}

void ReturnFog(DialogueZone* self, float dt, float step)
{
    // A play count of 0 means BeginDialogue has not run, so there is no captured fog to return to.
    if (self->playCount == 0 || !self->shouldInterpFog || self->intervalTimer > 2.0f * self->fogFadeOutTime)
        return;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    const float x = std::clamp(ClampedProgress(self->intervalTimer, self->fogFadeOutTime) + dt, 0.0f, 1.0f);
    // The curve rises fast and then flattens: x 0.5 already covers 1 - 2^-5, about 0.97 of the
    // way, and x 1 covers about 0.999.
    renderer->fogDensity = static_cast<float>((1.0 - std::pow(2.0, -10.0 * static_cast<double>(x))) *
                                              static_cast<double>(self->oldFog - self->fogFadeTarget)) +
                           self->fogFadeTarget;
    const float y = std::clamp(ClampedProgress(std::fabs(renderer->minFogClampValue - self->fogClampFadeTarget),
                                               std::fabs(self->fogClampFadeTarget - self->oldFogClamp)) +
                                   dt,
                               0.0f, 1.0f);
    renderer->minFogClampValue = (self->oldFogClamp - self->fogClampFadeTarget) * y + self->fogClampFadeTarget;
    self->intervalTimer += step;
    if (self->intervalTimer > 2.0f * self->fogFadeOutTime)
    {
        // The density curve stops just short of its end, so the captured values are written
        // exactly. From then on the test at the top returns early and the zone leaves the fog
        // alone.
        renderer->fogDensity = self->oldFog;
        renderer->minFogClampValue = self->oldFogClamp;
    }
}
} // namespace

void DialogueZone_BeginDialogue(DialogueZone* self)
{
    if (!self->playing)
    {
        if (self->intervalTimer <= 0.0f)
            ++self->playCount;
        self->intervalTimer = 0.0f;
        self->skipHoldTimer = 0.0f;
    }
    self->playing = true;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    // These two values are the start points of the fog easing and what ReturnFog restores, so they
    // are read before a playing Update changes the fog.
    self->oldFog = renderer->fogDensity;
    self->oldFogClamp = renderer->minFogClampValue;
    SetGates(self, true);
    SetWalkOnly(self, true);
}

void DialogueZone_PauseDialogue(DialogueZone* self)
{
    // The line counter, the lines on screen and their renderers are left as they are. Update no
    // longer reaches ShowLines, so visible text keeps its current dissolve.
    self->playing = false;
    SetGates(self, false);
    SetWalkOnly(self, false);
}

void DialogueZone_EndDialogue(DialogueZone* self)
{
    self->playing = false;
    self->lineCounter = 0;
    // The factors are undone while the pairs still exist; once the map is cleared nothing records
    // which item scaled which renderer.
    for (const auto& [item, renderer] : self->activeLines)
    {
        ScaleLine(renderer, *item, false);
        self->textRenderers.push_back(renderer);
    }
    self->activeLines.clear();
    self->intervalTimer = 0.0f;
    // Runs after the active renderers have rejoined the pool, so it hides them along with the idle
    // ones.
    for (Text3DRenderer* renderer : self->textRenderers)
        renderer->dissolve = 1.0f;
    SetGates(self, false);
    SetWalkOnly(self, false);
    // Sent once the lines, gates and player are released. The zone is still written to afterwards,
    // so a listener must not destroy it during the call.
    if (self->sendEventOnExit)
        self->GetGameObject()->dispatchEvent(MakeLevelEvent(self->eventString));
    SetSkipAlpha(self, 0.0f);
    self->skipHoldTimer = 0.0f;
}

void DialogueZone_Awake(DialogueZone* self)
{
    if (self->dissolveLevelOverTime && self->dissolveTexture != nullptr)
        DissolveRefs()[self] = FindDissolveEntries(self, true);
    else
        DissolveRefs().erase(self);
    try
    {
        linkaccess::DialogueZoneLoadSceneFile(LinkTable(), self);
    }
    catch (const std::exception& error)
    {
        // The lines read before the fault stay and play.
        Log("DialogueZone: the scene file \"" + self->sceneFile + "\" is malformed (" + error.what() + ")",
            "DialogueZone_Awake", __LINE__);
    }
    for (Text3DRenderer* renderer : self->textRenderers)
        renderer->dissolve = 1.0f;
    if (self->playing)
    {
        // A zone stored as playing starts at load. The flag is cleared first because BeginDialogue
        // resets its timers only for a zone that is not playing.
        self->playing = false;
        self->BeginDialogue();
    }
}

void DialogueZone_Update(DialogueZone* self)
{
    const float dt = FrameTime(self);
    // The clock never leaps more than a tenth of a second, so a long frame shows every line.
    const float step = std::min(0.1f, dt);
    if (!self->playing)
    {
        ReturnFog(self, dt, step);
        return;
    }
    if (self->dissolveLevelOverTime)
    {
        // With a delay of 2 and a time of 4, a clock of 3 gives 0.25. Before the delay the
        // numerator is negative and clamps to 0.
        const float d = ClampedProgress(self->intervalTimer - self->dissolveDelayTime, self->dissolveTime);
        if (self->intervalTimer > self->dissolveDelayTime && self->disableParticles)
            StopLevelParticles();
        SetLevelDissolve(self, d);
    }
    if (self->shouldInterpFog)
    {
        GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
        renderer->fogDensity = EaseToward(renderer->fogDensity, self->oldFog, self->fogFadeTarget, dt);
        renderer->minFogClampValue =
            EaseToward(renderer->minFogClampValue, self->oldFogClamp, self->fogClampFadeTarget, dt);
    }
    // The order matters: ShowLines frees finished renderers before NextLine needs one, and a skip
    // is seen by NextLine in the same frame. The clock moves last, so this frame's work uses one
    // time.
    ShowLines(self);
    HandleSkip(self, dt);
    NextLine(self);
    self->intervalTimer += step;
}

void DialogueZone_OnGhostCollisionEnter3D(DialogueZone* self, Collider3D& other)
{
    // With no triggering object set, a collider of any object counts.
    const bool fromTrigger = self->triggeringObj == nullptr || self->triggeringObj == other.GetGameObject();
    if (fromTrigger && self->playOnTrigger && self->playCount < self->noOfLoops)
        self->BeginDialogue();
}

void DialogueZone_OnGhostCollisionExit3D(DialogueZone* self, Collider3D& other)
{
    if (self->triggeringObj != nullptr && self->triggeringObj != other.GetGameObject())
        return;
    // Pausing wins when both flags are set; with neither set the scene plays on after the exit.
    if (self->pauseOnExit)
        self->PauseDialogue();
    else if (self->stopOnExit)
        self->EndDialogue();
}
