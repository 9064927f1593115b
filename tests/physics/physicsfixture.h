/*
 * Builds the engine state that a physics test needs, offers helpers to fill the level, and removes
 * that state again. SetUp creates the type registry, enters CollisionRecorder in it, publishes the
 * game through a static pointer and makes one level current, so objects can be made once it has
 * run. The component helpers fill in a prototype, pass it to AddComponent and return the component
 * that call gives back. Time passes when a test calls Steps or Steps2D; during these steps the
 * recorders write their hooks to the shared EventLog.
 */
#pragma once

// A running game with one level for the physics tests: objects with colliders and bodies are
// built by hand, and a behaviour records the collision events its object receives.

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/physics/physicengine2d.h"
#include "systems/physics/physicengine3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/spritecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace physicstest
{
// Every collision event received, as "object:Hook:other object".
inline std::vector<std::string>& EventLog()
{
    // One log for the whole program, since the function is inline and the static is shared by all
    // sources that include it. It outlives a test, so SetUp empties it.
    static std::vector<std::string> log;
    return log;
}

// Turns the hooks of both worlds into log entries. The 3D hooks go through Record and the 2D hooks
// through Record2D, so a scene may mix the two and still get one common order.
class CollisionRecorder : public Behaviour
{
public:
    // Run after the event was recorded.
    std::function<void(CollisionRecorder&)> onEvent;
    // Copies from the plain Enter and Persist hooks, in the order received. Exit and ghost hooks
    // pass no collision and add nothing, so the indices here do not match those of the log.
    std::vector<Collision3D> collisions;
    std::vector<Collision2D> collisions2D;

    void OnCollisionEnter3D(const Collision3D& collision) override { Record("Enter", *collision.collider, &collision); }
    void OnCollisionPersist3D(const Collision3D& collision) override
    {
        Record("Persist", *collision.collider, &collision);
    }
    void OnCollisionExit3D(Collider3D& other) override { Record("Exit", other, nullptr); }
    void OnGhostCollisionEnter3D(Collider3D& other) override { Record("GhostEnter", other, nullptr); }
    void OnGhostCollisionPersist3D(Collider3D& other) override { Record("GhostPersist", other, nullptr); }
    void OnGhostCollisionExit3D(Collider3D& other) override { Record("GhostExit", other, nullptr); }

    // The 2D events, logged with the same hook names.
    void OnCollisionEnter2D(const Collision2D& collision) override { Record2D("Enter", *collision.collider, &collision); }
    void OnCollisionPersist2D(const Collision2D& collision) override
    {
        Record2D("Persist", *collision.collider, &collision);
    }
    void OnCollisionExit2D(Collider2D& other) override { Record2D("Exit", other, nullptr); }
    void OnGhostCollisionEnter2D(Collider2D& other) override { Record2D("GhostEnter", other, nullptr); }
    void OnGhostCollisionPersist2D(Collider2D& other) override { Record2D("GhostPersist", other, nullptr); }
    void OnGhostCollisionExit2D(Collider2D& other) override { Record2D("GhostExit", other, nullptr); }

private:
    // Logs the event, stores the collision, then calls the callback. The callback comes last
    // because it may remove colliders or bodies, and by then the names and the collision have been
    // copied.
    void Record(const char* hook, Collider3D& other, const Collision3D* collision)
    {
        EventLog().push_back(GetGameObject()->GetName() + ":" + hook + ":" + other.GetGameObject()->GetName());
        if (collision != nullptr)
            collisions.push_back(*collision);
        // The callback is optional, and calling an empty std::function would throw.
        if (onEvent)
            onEvent(*this);
    }
    void Record2D(const char* hook, Collider2D& other, const Collision2D* collision)
    {
        EventLog().push_back(GetGameObject()->GetName() + ":" + hook + ":" + other.GetGameObject()->GetName());
        if (collision != nullptr)
            collisions2D.push_back(*collision);
        if (onEvent)
            onEvent(*this);
    }

    VESPER_ALLOCATION_FAMILY(CollisionRecorder, "class CollisionRecorder");
};

class PhysicsTest : public ::testing::Test
{
protected:
    // The order matters: the registry is initialised before the recorder's class is entered, and
    // the game exists before its pointer is published and its level added.
    void SetUp() override
    {
        EventLog().clear();
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        // The recorder is declared in this header, so its class data and its base Behaviour are
        // registered by hand.
        engine->rttiSys().MakeClassData<CollisionRecorder>()->AddBase(
            BaseClassInfo::Of<CollisionRecorder, Behaviour>(AccessPublic));
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        level = new Level();
        level->root.SetName("level");
        game->allLevels.push_back(level);
        game->currentLevel = level;
        // The time of a frame, 1/60 s, lasts as long as four of the 1/240 s steps that Steps and
        // Steps2D take.
        game->time.deltaTime = 1.0f / 60.0f;
    }

    void TearDown() override
    {
        // The game is destroyed first, while gameEngine and the type registry are still in place;
        // the engine goes last, in the reverse order of SetUp. The static values are put back so
        // that nothing of this game is left for the next test.
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameEngine::loadState = 0;
        engine.reset();
    }

    PhysicEngine3D& World() { return game->physic3d; }

    // The name appears in the event log and in the cast results, so objects in one scene should
    // have different names. The position is set last, after scale and rotation.
    GameObject* Object(const std::string& name, const Vec3D& position, const Vec3D& scale = Vec3D(1.0f, 1.0f, 1.0f),
                       const Vec3D& rotation = Vec3D(0.0f, 0.0f, 0.0f))
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldScale(scale);
        object->GetTransform()->SetWorldRotation(rotation);
        object->GetTransform()->SetWorldPosition(position);
        return object;
    }

    // The values are set on the prototype rather than on the result, so they are in place by the
    // time the collider joins the object. The cast holds because the prototype has that very type;
    // the other helpers work the same way.
    SphereCollider* Sphere(GameObject* object, float radius = 0.5f, bool ghost = false)
    {
        SphereCollider prototype;
        prototype.radius = radius;
        prototype.isGhost = ghost;
        return static_cast<SphereCollider*>(object->AddComponent(prototype));
    }

    // The size is the full edge length: 1.0 reaches 0.5 to each side of the centre.
    BoxCollider* Box(GameObject* object, const Vec3D& size = Vec3D(1.0f, 1.0f, 1.0f), bool ghost = false)
    {
        BoxCollider prototype;
        prototype.size = size;
        prototype.isGhost = ghost;
        return static_cast<BoxCollider*>(object->AddComponent(prototype));
    }

    Rigidbody3D* Body(GameObject* object, Rigidbody3D::BodyType3D type = Rigidbody3D::BodyType3D::Dynamic)
    {
        Rigidbody3D prototype;
        prototype.bodyType = type;
        return static_cast<Rigidbody3D*>(object->AddComponent(prototype));
    }

    SpriteCollider* Sprite(GameObject* object, const Vec2D& size = Vec2D(1.0f, 1.0f), bool ghost = false)
    {
        SpriteCollider prototype;
        prototype.size = size;
        prototype.isGhost = ghost;
        return static_cast<SpriteCollider*>(object->AddComponent(prototype));
    }

    // Drag is 1.0 unless a test passes another value; tests that check exact velocities set it to
    // 0.
    Rigidbody2D* Body2D(GameObject* object, Rigidbody2D::BodyType2D type = Rigidbody2D::BodyType2D::Dynamic,
                        float drag = 1.0f)
    {
        Rigidbody2D prototype;
        prototype.bodyType = type;
        prototype.drag = drag;
        return static_cast<Rigidbody2D*>(object->AddComponent(prototype));
    }

    PhysicEngine2D& World2D() { return game->physic2d; }

    // Each call advances the 2D world by 1/240 s, so 240 steps are one second. The 3D world does
    // not move.
    void Steps2D(int count)
    {
        for (int i = 0; i < count; ++i)
            World2D().Step(1.0f / 240.0f);
    }

    CollisionRecorder* Recorder(GameObject* object)
    {
        return static_cast<CollisionRecorder*>(object->AddComponent(CollisionRecorder()));
    }

    // A static box floor whose top lies at y = 0, reaching 10 units each way.
    GameObject* Floor()
    {
        // A box of size 1 scaled by (20, 1, 20) with its centre at -0.5 has its top at -0.5 + 0.5
        // = 0 and its sides at 10.
        GameObject* floor = Object("floor", Vec3D(0.0f, -0.5f, 0.0f), Vec3D(20.0f, 1.0f, 20.0f));
        Box(floor);
        return floor;
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            World().Step(1.0f / 240.0f);
    }

    // Declared before game, so that when members are destroyed in reverse order the game also goes
    // first.
    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
};

inline float Y(GameObject* object)
{
    return object->GetTransform()->GetWorldPosition().y;
}
} // namespace physicstest
