// The guide butterflies: a swarm spawned at the start of the level that flies as a flock along
// the path through the lanterns, a little ahead of the player, or ahead of the player's facing.

#include "dllbinding.h"
#include "dllbodies.h"
#include "guidesteps.h"
#include "utilities.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/materials.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\guidemanager";
constexpr const char* butterflyArchetype = "data/Archetypes/ButterflyTrail.vpa";
const Vec3D up(0.0f, 1.0f, 0.0f);

void Log(const std::string& text, const char* label, unsigned long long line)
{
    Debug::Log(Debug::Message, text.c_str(), label, sourceFile, line);
}

float ScaledDelta()
{
    return Time::GetTime().GetScaledDeltaTime();
}

// Without a player this gives the zero vector, so callers need no null check of their own.
Vec3D PlayerPosition(const GuideManager* self)
{
    return self->playerTransform != nullptr ? self->playerTransform->GetWorldPosition() : Vec3D();
}

// The glow a butterfly's emission sets; null for a mesh without that material.
Materials* Glow(MeshRenderer* mesh)
{
    return mesh != nullptr ? mesh->GetMaterial(0, 1) : nullptr;
}

MeshRenderer* FirstChildMesh(GameObject* object)
{
    const std::list<GameObject*>& children = object->GetChildrens();
    return children.empty() ? nullptr : children.front()->GetComponent<MeshRenderer>();
}

template<class Node>
bool IgnoredByButterflies(GameObject* object)
{
    const Node* node = object->GetComponent<Node>();
    return node != nullptr && node->ignoreForButterflies;
}

template<class Node>
std::vector<PathLantern> Lanterns()
{
    std::vector<PathLantern> lanterns;
    for (GameObject* object : FindComponentsOfType<Node>())
    {
        // Both node types are asked whichever one Node is, so an object carrying both is left out
        // if either is marked. Excluded lanterns are still returned, flagged; BuildLanternPath
        // drops them.
        const bool excluded = !object->GetActiveInHierachy() || IgnoredByButterflies<SwingNode>(object) ||
                              IgnoredByButterflies<PullNode>(object);
        lanterns.push_back({object->GetTransform()->GetWorldPosition(), excluded});
    }
    return lanterns;
}

void BuildPath(GuideManager* self)
{
    self->nodePositions = BuildLanternPath(Lanterns<SwingNode>(), Lanterns<PullNode>(), PlayerPosition(self));
}

int LastIndex(const GuideManager* self)
{
    // Gives -1 on an empty path, so callers check that nodePositions has points before they index
    // or clamp with it.
    return static_cast<int>(self->nodePositions.size()) - 1;
}

void SubscribeToLevelEvents(GuideManager* self, LevelScript* script)
{
    // The handler holds the bare self pointer, so the subscription must not outlive the component.
    SubscribeFromGame(*script->GetGameObject(), EventType::levelEvent, self->GetGameObject(),
                      [self](Observer*, Event event) { self->HandleLevelEvent(event); });
}

// A reload dropped the subscription of a swarm that started; the new code makes it again.
void SubscribeAfterReload(Component* component)
{
    auto* self = static_cast<GuideManager*>(component);
    LevelScript* script = LevelScript::GetCurrentLevelScript();
    if (!self->guideTrail.empty() && script != nullptr && script->GetGameObject() != nullptr)
        SubscribeToLevelEvents(self, script);
}

// Exists for the side effect of its initialiser, which registers the reload step when the
// library's statics are set up.
[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class GuideManager", nullptr, &SubscribeAfterReload);

// What Start needs of the level, or the one line saying what is missing.
bool FindPlayer(GuideManager* self)
{
    GameObject* avenna = GameObject::Find("Avenna");
    // Both pointers are written before anything is checked, so playerTransform can be set even
    // when this returns false; the null checks elsewhere test each pointer separately.
    self->playerTransform = avenna != nullptr ? avenna->GetTransform() : nullptr;
    self->player = avenna != nullptr ? avenna->GetComponent<ThirdPersonController>() : nullptr;
    std::string missing;
    if (avenna == nullptr)
        missing = "no object named \"Avenna\"";
    else if (self->player == nullptr)
        missing = "\"Avenna\" has no ThirdPersonController";
    else if (LevelScript::GetCurrentLevelScript() == nullptr ||
             LevelScript::GetCurrentLevelScript()->GetGameObject() == nullptr)
        missing = "no current level script";
    if (missing.empty())
        return true;
    Log("GuideManager: " + missing + "; no guide butterflies are spawned", "GuideManager_Start", __LINE__);
    return false;
}

// The limit within which the player counts as near the lantern ahead: closer on foot.
float NearLimit(const GuideManager* self)
{
    const MovementState state = self->player != nullptr ? self->player->movementState : ON_GROUND;
    // Squared distances, to compare with sqrMagnitude: 800 units on foot, 1000 in the other
    // movement states. A missing player counts as on foot.
    return state == IDLE || state == WALKONLY || state == ON_GROUND ? 640000.0f : 1000000.0f;
}

// Sets trailMaxIndex, the path point the swarm should work toward, from scratch each frame;
// trailCurrIndex, the point it flies to now, normally follows one step at a time at the end of
// GuideManager_Update. Requires a path that is not empty.
void TrackPath(GuideManager* self, const Vec3D& player)
{
    const int last = LastIndex(self);
    // The min matters on a path too short to be densified: with three points, nearest index 1
    // rounds up to 4 and is held at 2.
    self->trailMaxIndex = std::min(RoundUpToLantern(NearestPathIndex(self->nodePositions, player)), last);
    // More than one lantern apart, the swarm skips the points between instead of flying through
    // them. This compares with the lantern by the player, before the advance below can add another
    // 4.
    if (std::abs(self->trailMaxIndex - self->trailCurrIndex) > 4)
        self->trailCurrIndex = self->trailMaxIndex;
    const float d = (player - self->nodePositions[self->trailMaxIndex]).sqrMagnitude();
    // On a path of 17 points, a player nearest to index 6 gets lantern 8, and 12 once she is
    // within the limit of it. On foot, between 800 and 1000 units, neither index changes here;
    // beyond 1000 the swarm heads straight for the lantern.
    if (d < NearLimit(self))
        self->trailMaxIndex = std::min(self->trailMaxIndex + 4, last);
    else if (d > 1000000.0f)
        self->trailCurrIndex = self->trailMaxIndex;
}
} // namespace

void GuideManager_Start(GuideManager* self)
{
    if (!FindPlayer(self))
        return;
    // The path comes before the swarm: with no lantern to lead to, nothing is spawned, and Reset
    // below reads the path to choose its index.
    BuildPath(self);
    if (!self->nodePositions.empty())
    {
        for (int i = 0; i < self->numOfBflies; ++i)
        {
            Log("SPAWNBFLY: " + std::to_string(i), "GuideManager_Start", __LINE__);
            GuideManager::Boid boid;
            boid.go = Archetype::Instantiate(butterflyArchetype);
            // The archetype logged why it made nothing; a swarm entry without its object would be
            // followed at every frame.
            if (boid.go != nullptr)
                self->guideTrail.push_back(boid);
        }
    }
    if (self->guideTrail.empty())
    {
        Log("----------------------------- no guidos", "GuideManager_Start", __LINE__);
        return;
    }
    // The order counts: Reset clears flying, so FlyOff must follow it, and Reset picks an index
    // near the player, which is then overwritten with 0 so that the swarm begins at the first
    // lantern of the path.
    self->Reset();
    self->FlyOff();
    self->trailCurrIndex = 0;
    SubscribeToLevelEvents(self, LevelScript::GetCurrentLevelScript());
}

// The new path starts at the lantern nearest the player's present position, so index 0 is the
// right start again. Reset also clears flying, so the swarm stays on the ground until FlyOff is
// called. trailMaxIndex may still belong to the old path; GuideManager_Update clamps it before
// use.
void GuideManager_RecheckNodes(GuideManager* self)
{
    BuildPath(self);
    self->Reset();
    self->trailCurrIndex = 0;
}

// Sets the butterflies down on the ground around the player, at rest. This undoes Hide as well as
// FlyOff, since both flags are cleared.
void GuideManager_Reset(GuideManager* self)
{
    Log("GM Reset Call", "GuideManager_Reset", __LINE__);
    self->hiding = false;
    self->flying = false;
    const Vec3D player = PlayerPosition(self);
    for (GuideManager::Boid& boid : self->guideTrail)
    {
        // The ray starts 400 above the player and is 800 long, so it finds ground down to 400
        // below her, at a random spot up to 200 to either side on both axes.
        const Vec3D start = player + Vec3D(RandomFloat(-200.0f, 200.0f), 400.0f, RandomFloat(-200.0f, 200.0f));
        std::list<CastHit> hits =
            PhysicsCast::RayCast(start, Vec3D(0.0f, -1.0f, 0.0f), 800.0f, false, false, self->GetGameObject(), nullptr);
        if (hits.empty())
        {
            // With no ground under its spot the butterfly is switched off, and the flight loop
            // skips it; a later Reset tries a new spot.
            boid.go->SetActive(false);
            continue;
        }
        // The nearest hit is the topmost surface below the start; sorting makes that independent
        // of the order the cast returns.
        hits.sort([](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
        Transform* transform = boid.go->GetTransform();
        transform->SetWorldPosition(hits.front().point + Vec3D(0.0f, 2.5f, 0.0f));
        boid.dir = Vec3D(RandomFloat(-1.0f, 1.0f), RandomFloat(0.0f, 1.0f), RandomFloat(-1.0f, 1.0f)).normalized();
        boid.speed = RandomFloat(1600.0f, 2000.0f);
        // Starts from rest; GuideManager_Update eases it toward boid.speed once the swarm flies.
        boid.currSpeed = 0.0f;
        boid.mesh = FirstChildMesh(boid.go);
        if (Materials* glow = Glow(boid.mesh))
            glow->emission = self->startEmission;
        // Slow wings while sitting: a speed of 1800 gives 0.045 here, against 0.225 at full cruise
        // in GuideManager_Update.
        if (boid.mesh != nullptr)
            boid.mesh->ChangeAnimationSpeed(boid.speed * 0.05f / 2000.0f);
        boid.trailing = false;
        const Vec3D p = transform->GetWorldPosition();
        // Kept: the heading's second component stands for the depth here, as the swarm was tuned with it.
        transform->SetWorldRotation(LookAt(p, p - Vec3D(boid.dir.x, 0.0f, boid.dir.y), up));
        boid.go->SetActive(true);
    }
    if (!self->nodePositions.empty())
        self->trailCurrIndex =
            std::min(RoundUpToLantern(NearestPathIndex(self->nodePositions, PlayerPosition(self))), LastIndex(self));
}

void GuideManager_Hide(GuideManager* self)
{
    // Stops GuideManager_Update at its first line, so a running fade pauses as well. Reset clears
    // the flag and reactivates the butterflies it finds ground for.
    self->hiding = true;
    for (GuideManager::Boid& boid : self->guideTrail)
        boid.go->SetActive(false);
}

void GuideManager_FlyOff(GuideManager* self)
{
    self->flying = true;
}

// Records the ramp; GuideManager_Update carries it out. One start value, the first butterfly's,
// serves the whole swarm, so all glow alike during the fade. A call during a running fade starts
// again from the glow reached so far.
void GuideManager_Fade(GuideManager* self, float target, float duration)
{
    self->targetEmission = target;
    self->timer = duration;
    self->fading = true;
    self->currTimer = 0.0f;
    // Without a butterfly to start from, the ramp starts at its end.
    const Materials* glow = self->guideTrail.empty() ? nullptr : Glow(self->guideTrail.front().mesh);
    self->initEmission = glow != nullptr ? glow->emission : target;
}

void GuideManager_Update(GuideManager* self)
{
    if (self->hiding)
        return;
    // The min makes currTimer land exactly on timer, which the equality test at the end relies on
    // to finish the fade.
    if (self->fading)
        self->currTimer = std::min(self->currTimer + ScaledDelta(), self->timer);
    const Vec3D player = PlayerPosition(self);
    const bool haveLanterns = !self->nodePositions.empty();
    if (haveLanterns)
    {
        // A path rebuilt shorter, or indices written from outside, never index past its end.
        self->trailCurrIndex = std::clamp(self->trailCurrIndex, 0, LastIndex(self));
        self->trailMaxIndex = std::clamp(self->trailMaxIndex, 0, LastIndex(self));
    }

    Vec3D ahead;
    if (self->state == GuideManager::AVENNA)
    {
        const Vec3D forward = self->playerTransform != nullptr ? self->playerTransform->GetForwardVector() : Vec3D();
        // Drawn once per frame, so the whole swarm shares one wavering point about 1000 units
        // ahead of the player.
        ahead = player + 1000.0f * forward +
                Vec3D(RandomFloat(-50.0f, 50.0f), RandomFloat(-50.0f, 50.0f), RandomFloat(-50.0f, 50.0f));
    }
    else if (haveLanterns)
    {
        TrackPath(self, player);
    }

    // A zero-length fade is at its end at once.
    const float fadeRatio = self->timer > 0.0f ? self->currTimer / self->timer : 1.0f;
    std::vector<SwarmMember> members;
    members.reserve(self->guideTrail.size());
    // Entries follow guideTrail's order, so one index names the same butterfly in both.
    for (const GuideManager::Boid& boid : self->guideTrail)
        members.push_back({boid.go->GetTransform()->GetWorldPosition(), boid.dir});

    Vec3D centroidSum;
    std::size_t index = 0;
    for (GuideManager::Boid& boid : self->guideTrail)
    {
        // Counted up before the continues below, so a skipped butterfly does not shift the index
        // of those after it.
        const std::size_t selfIndex = index++;
        if (!boid.go->GetActiveInHierachy())
            continue;
        // Ahead of the flying test, so a swarm sitting on the ground fades too.
        if (self->fading)
            if (Materials* glow = Glow(boid.mesh))
                glow->emission = self->initEmission + (self->targetEmission - self->initEmission) * fadeRatio;
        if (!self->flying)
            continue;

        const Vec3D q = members[selfIndex].position;
        bool close = false;
        Vec3D target = q;
        if (self->state == GuideManager::AVENNA)
        {
            target = ahead;
        }
        else if (haveLanterns)
        {
            const Vec3D& point = self->nodePositions[self->trailCurrIndex];
            // Only multiples of 4 count as arrival, since on a densified path those are the
            // lanterns and the rest are curve points to pass through at full speed. The limit is
            // 200 units.
            close = self->trailCurrIndex % 4 == 0 && (q - point).sqrMagnitude() < 40000.0f;
            target = point;
            if (close)
                target += Vec3D(RandomFloat(-10.0f, 10.0f), RandomFloat(-10.0f, 10.0f), RandomFloat(-10.0f, 10.0f));
        }
        const Vec3D toTarget = (target - q).normalized();
        // At a lantern the swarm loosens: separation reaches 200 units instead of 100 and
        // neighbours count within 200 instead of 2000, so the butterflies hover apart there rather
        // than fly as one flock.
        const SwarmTerms terms = NeighbourTerms(members, selfIndex, close ? 10000.0f : 40000.0f,
                                                close ? 40000.0f : 4000000.0f);
        const Vec3D steer = SteerDirection(terms, toTarget, close ? 195.0f : 100.0f);
        const Vec3D jitter =
            Vec3D(RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f)).normalized();
        // Not normalised: the heading's length is part of the swarm's feel.
        boid.dir = 0.8f * boid.dir + 0.15f * steer + 0.05f * jitter;
        const float cruise = close ? boid.speed * 0.25f : boid.speed;
        // Closes 3.5 % of the gap per frame: from rest toward a cruise of 1800 the first frame
        // gives 63. The quarter cruise near a lantern is reached just as gradually.
        boid.currSpeed += (cruise - boid.currSpeed) * 0.035f;
        if (boid.mesh != nullptr)
            boid.mesh->ChangeAnimationSpeed(boid.currSpeed * 0.25f / 2000.0f);
        const Vec3D moved = q + boid.dir * boid.currSpeed * ScaledDelta();
        Transform* transform = boid.go->GetTransform();
        transform->SetWorldPosition(moved);
        transform->SetWorldRotation(LookAt(moved, moved - boid.dir, up));
        // Written back at once, so butterflies later in the loop steer by this one's new place and
        // heading, while earlier ones used the old.
        members[selfIndex] = {moved, boid.dir};
        centroidSum += moved;
    }

    if (haveLanterns && !self->guideTrail.empty())
    {
        const Vec3D centroid = centroidSum / static_cast<float>(self->guideTrail.size());
        // The index moves when the swarm's centre comes within 400 units of the current point, not
        // when a single butterfly does. It moves one point per frame, forwards or backwards, so
        // the flock follows the curve both ways.
        if ((centroid - self->nodePositions[self->trailCurrIndex]).sqrMagnitude() < 160000.0f)
        {
            if (self->trailCurrIndex < self->trailMaxIndex)
                ++self->trailCurrIndex;
            else if (self->trailCurrIndex > self->trailMaxIndex)
                --self->trailCurrIndex;
        }
    }
    // Cleared after the loop, so the frame that reaches the end still writes the target emission.
    if (self->fading && self->currTimer == self->timer)
        self->fading = false;
}
