// Level flow played with the real Game: a level built here with the level script and its
// sequencer, the game canvas and its splash, the player, and trigger volumes the player is moved
// into; deaths and respawns, checkpoints, the wind shaft and the changes of level.

#include "playerfixture.h"

#include "systems/core/serialization/serializer.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"

#include <algorithm>

namespace
{
using namespace gametest;

// The object's tag, which only the level data sets: written through its registered member.
void SetTag(GameObject& object, const std::string& tag)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&object) + cls->FindVariable("tag")->offset) = tag;
}

constexpr const char* secondLevel = "data/levels/Second.vpl";

// A long action of the test's own: how often it was started and the frames it ran.
struct CountingAction : Action
{
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    int starts = 0;
    int updates = 0;
};

class LevelFlowTest : public PlayerTest
{
protected:
    void BuildFlowLevel(bool withImageFade = false)
    {
        BuildLevel(Vec3D(0.0f, 30.0f, 0.0f), false);
        SetTag(*player, "Player");
        canvas = GameObject::InstantiateEmpty("GameCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* splashObject = GameObject::InstantiateEmpty("Splash");
        splashObject->SetParent(canvas);
        splash = splashObject->AddComponent<SpriteRenderer2D>();
        splash->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        if (withImageFade)
        {
            GameObject* fadeObject = GameObject::InstantiateEmpty("LoadingFade");
            fadeObject->SetParent(canvas);
            fadeObject->AddComponent<SpriteRenderer2D>();
            imageFade = fadeObject->AddComponent<ImageFade>();
            imageFade->sRend = fadeObject->GetComponent<SpriteRenderer2D>();
            imageFade->fadeDuration = 0.5f;
        }
        Settle();
    }

    // In a loaded level every component wakes before any starts; here the script comes after the
    // player, so the player is subscribed to it as its Start would have, and the script's Start,
    // which looks for the player and its children, runs once they exist.
    LevelScript* MakeScript(const std::string& name, const std::function<void(GameObject&)>& addChildren = {})
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->AddComponent<CinematicSequencer>();
        auto* script = object->AddComponent<LevelScript>();
        if (addChildren)
        {
            addChildren(*object);
            RunSlot<LevelScript>("dll_LevelScript_Start", script);
        }
        if (LevelScript::GetCurrentLevelScript() == script && name == "LevelScript")
            object->addObserver(EventType::levelEvent, player,
                                [this](Observer*, Event event) { controller->HandleLevelEvent(event); });
        object->addObserver(EventType::levelEvent, object,
                            [this](Observer*, Event event) { relayed.emplace_back(event.levelEvent.message); });
        return script;
    }

    template<class T>
    void RunSlot(const char* name, T* component)
    {
        auto slot = *reinterpret_cast<void (**)(T*)>(Block().names.at(name));
        slot(component);
    }

    // A ghost box of size at centre below parent (or at the top), carrying T.
    template<class T>
    T* Volume(const std::string& name, const Vec3D& centre, const Vec3D& size, GameObject* parent = nullptr)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        if (parent != nullptr)
            object->SetParent(parent);
        object->GetTransform()->SetWorldPosition(centre);
        object->GetTransform()->SetWorldScale(size);
        object->AddComponent<BoxCollider>()->isGhost = true;
        return object->AddComponent<T>();
    }

    // A wind zone 600 wide standing at x 800 whose push of 20,000 lifts: its forward is up.
    Windzone* MakeShaft()
    {
        Windzone* zone = Volume<Windzone>("Shaft", Vec3D(800.0f, 300.0f, 0.0f), Vec3D(600.0f, 600.0f, 600.0f));
        Transform* shaft = zone->GetGameObject()->GetTransform();
        shaft->SetWorldRotation(Vec3D(90.0f, 0.0f, 0.0f));
        if (shaft->GetForwardVector().y < 0.0f)
            shaft->SetWorldRotation(Vec3D(-90.0f, 0.0f, 0.0f));
        zone->pushStrength = 20000.0f;
        return zone;
    }

    // A checkpoint volume with its respawn marker and a pillar with its particles.
    Checkpoint* MakeCheckpoint(const std::string& name, const Vec3D& centre, const Vec3D& spawn)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(centre);
        object->GetTransform()->SetWorldScale(Vec3D(100.0f, 100.0f, 100.0f));
        object->AddComponent<BoxCollider>()->isGhost = true;
        object->AddComponent<AudioSource>();
        GameObject* marker = GameObject::InstantiateEmpty("SpawnRotation");
        marker->SetParent(object);
        marker->GetTransform()->SetWorldPosition(spawn);
        marker->GetTransform()->SetWorldRotation(Vec3D(0.0f, 90.0f, 0.0f));
        GameObject* pillar = GameObject::InstantiateEmpty("Pillar1");
        pillar->SetParent(object);
        GameObject* sparks = GameObject::InstantiateEmpty("Sparks");
        sparks->SetParent(pillar);
        sparks->AddComponent<ParticleEmitterVolume>()->Play = false;
        return object->AddComponent<Checkpoint>();
    }

    // Puts the player at position, at rest, and runs frames so the physics sees the contact.
    void MoveTo(const Vec3D& position, int frames = 1)
    {
        player->GetTransform()->SetWorldPosition(position);
        body->velocity = Vec3D(0.0f, 0.0f, 0.0f);
        Frames(frames);
    }

    std::size_t Relayed(const std::string& text) const
    {
        return static_cast<std::size_t>(std::count(relayed.begin(), relayed.end(), text));
    }

    // Frames until the running level is the one read from path; their number, or -1.
    int FramesUntilLevel(const std::string& path, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            game->time.deltaTime = frameTime;
            game->Update();
            Input::LateUpdate();
            if (game->currentLevel != nullptr && game->currentLevel->GetFilePath() == path && GameEngine::loadState == 1)
                return i;
        }
        return -1;
    }

    static void WriteSecondLevel()
    {
        fs::create_directories("data/levels");
        Level* level = Level::CreateDefault("second");
        ASSERT_TRUE(Serializer::saveLevelToFile(level, secondLevel));
        delete level;
    }

    // The fixture's pointers into a level about to go.
    void Forget() { character = nullptr; }

    GameObject* canvas = nullptr;
    SpriteRenderer2D* splash = nullptr;
    ImageFade* imageFade = nullptr;
    std::vector<std::string> relayed;
};

TEST_F(LevelFlowTest, AFallIntoTheResetZoneBlacksOutAndRespawnsAtTheCheckpointThenClears)
{
    BuildFlowLevel();
    Checkpoint* checkpoint = MakeCheckpoint("Checkpoint", Vec3D(500.0f, 50.0f, 0.0f), Vec3D(520.0f, 45.0f, 10.0f));
    Volume<ResetZone>("Pit", Vec3D(0.0f, -600.0f, 0.0f), Vec3D(8000.0f, 100.0f, 8000.0f));
    MakeScript("LevelScript");

    MoveTo(Vec3D(500.0f, 50.0f, 0.0f), 2);
    EXPECT_EQ(Relayed("Save"), 1u);
    GameObject* marker = checkpoint->GetGameObject()->FindInChildren("SpawnRotation", false);
    EXPECT_EQ(checkpoint->referenceRotation, marker->GetTransform());
    EXPECT_FALSE(marker->GetIsActive()) << "the marker is hidden";
    EXPECT_NEAR(controller->respawnPos.x, 520.0f, 0.01f);

    MoveTo(Vec3D(0.0f, -600.0f, 0.0f));
    EXPECT_EQ(Relayed("Death"), 1u);
    EXPECT_EQ(LoggedCount("LScript received Death event"), 1u);
    EXPECT_EQ(LoggedCount("PlayerDeathEvent"), 1u);
    float darkest = 0.0f;
    int respawnFrame = 0;
    for (int frame = 1; frame <= 200 && respawnFrame == 0; ++frame)
    {
        Frames(1);
        darkest = std::max(darkest, splash->color.a);
        if (Relayed("Respawn") > 0)
            respawnFrame = frame;
    }
    EXPECT_NEAR(respawnFrame, 122, 3) << "the screen turns black over 2 s first";
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_EQ(LoggedCount("PlayerDeathEvent"), 1u) << "the death was relayed once";
    const Vec3D back = player->GetTransform()->GetWorldPosition();
    EXPECT_NEAR(back.x, 520.0f, 1.0f);
    EXPECT_NEAR(back.z, 10.0f, 1.0f);
    EXPECT_EQ(controller->movementState, IDLE);
    Frames(70);
    EXPECT_EQ(splash->color.a, 0.0f) << "cleared over 1 s";
}

TEST_F(LevelFlowTest, SpikesKillWithTheirFallDampedAndGravityOffUntilTheDeadUpdate)
{
    BuildFlowLevel();
    Volume<Obstacle>("Spikes", Vec3D(300.0f, 25.0f, 0.0f), Vec3D(100.0f, 50.0f, 100.0f));
    MakeScript("LevelScript");
    player->GetTransform()->SetWorldPosition(Vec3D(300.0f, 30.0f, 0.0f));
    body->velocity = Vec3D(0.0f, -400.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(Relayed("Death"), 1u);
    EXPECT_EQ(body->gravityScale, 0.0f);
    EXPECT_GT(body->velocity.y, -150.0f) << "a quarter of the fall";
    EXPECT_EQ(anim->currAnim, 26);
    Frames(40);
    EXPECT_EQ(body->gravityScale, controller->idealGravityScale) << "back after half a second";
    Frames(100);
    EXPECT_EQ(Relayed("Respawn"), 1u);
    EXPECT_NEAR(player->GetTransform()->GetWorldPosition().x, 0.0f, 1.0f) << "no checkpoint: the start";
}

TEST_F(LevelFlowTest, EachNewCheckpointSavesOnceChimesAndStartsItsPillars)
{
    BuildFlowLevel();
    Checkpoint* first = MakeCheckpoint("First", Vec3D(500.0f, 50.0f, 0.0f), Vec3D(500.0f, 45.0f, 0.0f));
    Checkpoint* second = MakeCheckpoint("Second", Vec3D(-500.0f, 50.0f, 0.0f), Vec3D(-500.0f, 45.0f, 0.0f));
    MakeScript("LevelScript");
    ParticleEmitterVolume* sparks =
        first->GetGameObject()->FindInChildren("Sparks", true)->GetComponent<ParticleEmitterVolume>();

    const Vec3D away(0.0f, 30.0f, 0.0f);
    MoveTo(Vec3D(500.0f, 50.0f, 0.0f), 2);
    EXPECT_TRUE(first->played);
    EXPECT_TRUE(sparks->Play);
    MoveTo(away, 2);
    MoveTo(Vec3D(500.0f, 50.0f, 0.0f), 2);
    EXPECT_EQ(Relayed("Save"), 1u) << "the same checkpoint again";
    MoveTo(away, 2);
    MoveTo(Vec3D(-500.0f, 50.0f, 0.0f), 2);
    EXPECT_TRUE(second->played);
    EXPECT_NEAR(controller->respawnPos.x, -500.0f, 0.01f);
    MoveTo(away, 2);
    MoveTo(Vec3D(500.0f, 50.0f, 0.0f), 2);
    EXPECT_EQ(Relayed("Save"), 3u);
    EXPECT_NEAR(controller->respawnPos.x, 500.0f, 0.01f);

    // A checkpoint destroyed after it was touched is forgotten: "Save" keeps the last point.
    MoveTo(away, 2);
    GameObject::Destroy(first->GetGameObject());
    Frames(2);
    SendLevelEvent(GameObject::Find("LevelScript"), "Save");
    EXPECT_NEAR(controller->respawnPos.x, 500.0f, 0.01f);
    EXPECT_EQ(controller->oldCheckpoint, nullptr);
}

TEST_F(LevelFlowTest, TheWindShaftLiftsAFloatingPlayerAndIgnoresAPullButEndsASwing)
{
    BuildFlowLevel();
    MakeScript("LevelScript");
    Windzone* zone = MakeShaft();
    ASSERT_GT(zone->GetGameObject()->GetTransform()->GetForwardVector().y, 0.99f);
    zone->suctionForce = 10.0f;
    zone->applySuction = true;

    MoveTo(Vec3D(850.0f, 200.0f, 0.0f));
    EXPECT_EQ(controller->movementState, FLOATING);
    EXPECT_TRUE(Logged("Collision with Windzone: Shaft"));
    // Over the first second the push grows: the second half second lifts more than the first.
    const float start = player->GetTransform()->GetWorldPosition().y;
    Frames(30);
    const float half = player->GetTransform()->GetWorldPosition().y;
    Frames(30);
    const float full = player->GetTransform()->GetWorldPosition().y;
    EXPECT_GT(full - half, half - start);
    EXPECT_GT(full, start + 20.0f) << "lifted";
    EXPECT_LT(player->GetTransform()->GetWorldPosition().x, 850.0f) << "drawn toward the shaft's axis";

    MoveTo(Vec3D(0.0f, 30.0f, 0.0f), 2);
    EXPECT_EQ(controller->movementState, IN_AIR);
    EXPECT_TRUE(Logged("Exit Collision with Windzone: Shaft"));
    Settle();

    // Pulling, the zone is ignored (asked directly: a pull without its node ends in the next
    // frame); swinging, the swing ends in the float.
    controller->movementState = PULLING;
    static_cast<Behaviour*>(controller)->OnGhostCollisionEnter3D(*zone->GetGameObject()->GetColliders3D().front());
    EXPECT_EQ(controller->movementState, PULLING);
    controller->movementState = IN_AIR;
    controller->movementState = SWINGING;
    MoveTo(Vec3D(800.0f, 200.0f, 0.0f));
    EXPECT_EQ(controller->movementState, FLOATING);

    // A zone destroyed while the player floats in it ends the float.
    GameObject::Destroy(zone->GetGameObject());
    Frames(2);
    EXPECT_EQ(controller->movementState, IN_AIR);
    EXPECT_TRUE(Logged("Exited FLOATING"));
}

TEST_F(LevelFlowTest, AReloadWhileFloatingKeepsThePlayerRisingInTheShaftWithHerTrailDriven)
{
    BuildFlowLevel();
    MakeScript("LevelScript");
    MakeShaft();
    // A trail behind her, as the shipped player carries; the first reload lets Game find it.
    GameObject* trailObject = GameObject::InstantiateEmpty("Trail1");
    trailObject->SetParent(player);
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->SetTrail(Vec3D(0.0f, 0.0f, 0.0f));
    Reload();

    MoveTo(Vec3D(850.0f, 200.0f, 0.0f));
    ASSERT_EQ(controller->movementState, FLOATING);
    Frames(40);
    const float heightBefore = player->GetTransform()->GetWorldPosition().y;
    const float trailBefore = trail->trailObjs.front().lifeTime;

    Debug::logList.clear();
    Debug::logIDList.clear();
    testing::internal::CaptureStdout();
    Reload();
    Frames(20);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(controller->movementState, FLOATING);
    EXPECT_EQ(printed.find("Couldn't find WZ"), std::string::npos);
    EXPECT_FALSE(Logged("Exited FLOATING"));
    EXPECT_GT(player->GetTransform()->GetWorldPosition().y, heightBefore + 20.0f) << "lifted on";
    EXPECT_NE(trail->trailObjs.front().lifeTime, trailBefore) << "the trail follows her speed";
}

TEST_F(LevelFlowTest, AChangeLevelTriggerShowsTheLoadingScreenAndOpensTheNextLevel)
{
    WriteSecondLevel();
    BuildFlowLevel(true);
    MakeScript("LevelScript", [&](GameObject& script) {
        Volume<LevelEventTrigger>("TriggerBox", Vec3D(600.0f, 50.0f, 0.0f), Vec3D(100.0f, 100.0f, 100.0f), &script)
            ->eventName = std::string("CL") + secondLevel;
    });
    MoveTo(Vec3D(600.0f, 50.0f, 0.0f));
    EXPECT_EQ(imageFade->levelToLoad, secondLevel);
    EXPECT_EQ(imageFade->startColor.a, 0.0f);
    EXPECT_EQ(imageFade->endColor.a, 1.0f);
    EXPECT_TRUE(CanvasSystem::disabled);
    ASSERT_GT(FramesUntil([] { return GameObject::Find("Empty GameObject") != nullptr; }, 60), 0);
    bool labelled = false;
    for (GameObject* object : GameObject::FindAll("Empty GameObject"))
        if (auto* text = object->GetComponent<TextRenderer>())
            labelled = text->GetFontPath() == "data/fonts/LoadingFont.ttf";
    EXPECT_TRUE(labelled) << "the \"Now Loading...\" label";
    Forget();
    EXPECT_GT(FramesUntilLevel(secondLevel, 120), 0);
    EXPECT_FALSE(CanvasSystem::disabled);
}

TEST_F(LevelFlowTest, TransitionToLevelBlacksOutOverASecondThenChangesLevel)
{
    WriteSecondLevel();
    BuildFlowLevel();
    LevelScript* script = MakeScript("LevelScript");
    script->TransitionToLevel("");
    EXPECT_FALSE(Logged("TransitionLevel started"));
    script->TransitionToLevel(secondLevel);
    EXPECT_TRUE(Logged("TransitionLevel started"));
    Frames(59);
    EXPECT_NEAR(splash->color.a, 1.0f, 0.05f);
    Forget();
    EXPECT_NEAR(FramesUntilLevel(secondLevel, 30), 4, 3);
}

TEST_F(LevelFlowTest, ASecondScriptIsRefusedYetStillRelaysSoADeathIsRelayedTwice)
{
    BuildFlowLevel();
    MakeScript("LevelScript");
    MakeScript("SecondScript");
    EXPECT_TRUE(Logged("Unhandled Exception in DLL Code: More than one LevelScript component found"));
    Volume<ResetZone>("Pit", Vec3D(0.0f, -600.0f, 0.0f), Vec3D(8000.0f, 100.0f, 8000.0f));
    MoveTo(Vec3D(0.0f, -600.0f, 0.0f));
    EXPECT_EQ(LoggedCount("LScript received Death event"), 2u);
}

TEST_F(LevelFlowTest, AfterAReloadTheScriptCountsItselfAgainSoASecondIsStillRefused)
{
    BuildFlowLevel();
    MakeScript("LevelScript");
    Reload();
    MakeScript("SecondScript");
    EXPECT_TRUE(Logged("Unhandled Exception in DLL Code: More than one LevelScript component found"));
}

// A level script that goes leaves nothing pointing at it: taken off its object, the player's level
// events no longer reach it; freed with its object without a destroy pass (a level torn down
// whole), it is no longer the current script, so an aircraft starting after it finds none.
TEST_F(LevelFlowTest, AScriptThatGoesLeavesNoSubscriptionAndNoCurrentScriptBehind)
{
    BuildFlowLevel();
    LevelScript* removed = MakeScript("LevelScript", [](GameObject&) {});
    SendLevelEvent(player, "Save");
    const std::size_t relayedWhileThere = Relayed("Save");
    ASSERT_GT(relayedWhileThere, 0u) << "the script relays the player's save";
    removed->GetGameObject()->RemoveComponent(removed);
    SendLevelEvent(player, "Save");
    EXPECT_EQ(Relayed("Save"), relayedWhileThere) << "the script that went relays nothing";
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);

    LevelScript* freed = MakeScript("LevelScript", [](GameObject&) {});
    ASSERT_EQ(LevelScript::GetCurrentLevelScript(), freed);
    auto* elsewhere = new GameObject();
    elsewhere->AddChildren(freed->GetGameObject());
    delete elsewhere;
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);
    GameObject::InstantiateEmpty("Plane")->AddComponent<ChaseFlyerAI>();
    Frames(1);
    EXPECT_TRUE(Logged("ChaseFlyerAI \"Plane\": no current level script; its level events will not reach the aircraft"));
}

TEST_F(LevelFlowTest, ADeathDuringARunningSequencePausesItAndItResumesAfterTheRespawn)
{
    BuildFlowLevel();
    MakeScript("LevelScript");
    auto* sequencer = GameObject::Find("LevelScript")->GetComponent<CinematicSequencer>();
    auto* wait = new CountingAction();
    sequencer->AddActionToEnd(wait);
    sequencer->Start();
    Frames(30);
    Volume<ResetZone>("Pit", Vec3D(0.0f, -600.0f, 0.0f), Vec3D(8000.0f, 100.0f, 8000.0f));
    MoveTo(Vec3D(0.0f, -600.0f, 0.0f));
    const int before = wait->updates;
    Frames(150);
    EXPECT_EQ(Relayed("Respawn"), 1u);
    EXPECT_EQ(wait->updates, before) << "held while the death sequence runs";
    // The screen clears by 3 s after the death; then the interrupted action goes on.
    Frames(90);
    EXPECT_GT(wait->updates, before + 20) << "resumed where it was";
    EXPECT_EQ(wait->starts, 1);
    EXPECT_EQ(sequencer->actions.size(), 1u);
}
} // namespace
