// Two components for trying the engine out: ButtonTest prints every hook that reaches it and
// starts and pauses one Studio event from its widget events; TestBehaviour fades the exposure in
// as a level starts, loads a level on a debug key after a fade-out, and pushes the body standing
// in its trigger.

#include "dllbodies.h"

#include "systems/audio/audiostudio.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/testbehaviour.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/transform.h"

#include <array>
#include <iostream>
#include <string>

namespace
{
// Both components keep their state in these file-level variables, not in the objects, so two
// ButtonTests would share one audio instance and two TestBehaviours one fade, one target level and
// one body. TestBehaviour's Awake arms the fade-in. From then on Update either steps the running
// fade or, with no fade running, reads the debug keys; a key arms the fade-out, whose end loads
// the chosen level. ButtonTest's Start must have found the event before mouseover can create an
// instance from it, and loadLevel then toggles that instance's pause.
AudioEvent* testAudioEvent = nullptr;
AudioInstance* testAudioInstance = nullptr;
Rigidbody3D* testBody = nullptr;
bool testFadeActive = false;
bool testFadingOut = false;
float testFadeTimer = 0.0f;
int testTargetLevel = 0;
float testPushForce = 500000.0f;

// std::endl flushes, so a hook's line is out before the next hook runs.
void Say(const char* line)
{
    std::cout << line << std::endl;
}

// The levels the debug keys load, by their number 1 to 6.
constexpr std::array<const char*, 6> testLevels = {
    "data/levels/mainMenu.vpl", "data/levels/hub.vpl",       "data/levels/Kite.vpl",
    "data/levels/Level3.vpl",   "data/levels/Firetest.vpl", "data/levels/Flythrough.vpl"};

void ReadDebugKeys()
{
    if (!Input::GetKey(KeyCode::Ctrl))
        return;
    // The numbers count from 1 into testLevels, so Ctrl+6 picks level 1, which is testLevels[0],
    // the main menu.
    const std::array<std::pair<KeyCode, int>, 4> keys = {
        {{KeyCode::Alpha6, 1}, {KeyCode::Alpha7, 2}, {KeyCode::Alpha8, 3}, {KeyCode::Alpha9, 4}}};
    // The direction is not set here: the finished fade-in left testFadingOut true, so the fade
    // armed now darkens.
    const auto choose = [](int level) {
        testTargetLevel = level;
        testFadeActive = true;
        testFadeTimer = 0.0f;
    };
    for (const auto& [key, level] : keys)
        if (Input::GetKeyDown(key))
            choose(level);
    // Key 0 stands outside the table because Shift chooses between two levels: 5 without it, 6
    // with it.
    if (Input::GetKeyDown(KeyCode::Alpha0))
        choose(Input::GetKey(KeyCode::LeftShift) ? 6 : 5);
}

void StepExposureFade()
{
    // Half of the timer makes a fade last two seconds: at 1.0 seconds x is 0.5, which is half
    // exposure in either direction.
    float x = testFadeTimer * 0.5f;
    float& exposure = GraphicEngine::GetGraphicEngine()->m_exposure;
    if (!testFadingOut)
    {
        // A frame seldom lands on 1 exactly, so x is clamped and the last write is a full 1 when
        // fading in and a full 0 when fading out.
        if (x > 1.0f)
        {
            x = 1.0f;
            testFadeActive = false;
            testFadingOut = true;
        }
        exposure = x;
    }
    else
    {
        if (x > 1.0f)
        {
            x = 1.0f;
            testFadeActive = false;
            testFadingOut = false;
            // Awake's -1 lies outside 1 to 6 and stands for no level; without this check it would
            // index before the array.
            if (testTargetLevel >= 1 && testTargetLevel <= static_cast<int>(testLevels.size()))
                LevelManager::LoadLevel(testLevels[static_cast<std::size_t>(testTargetLevel - 1)]);
        }
        exposure = 1.0f - x;
    }
    // The timer advances after the exposure is written, so the first frame of a fade shows its
    // start value.
    testFadeTimer += Time::GetTime().GetScaledDeltaTime();
}
} // namespace

// [SECTION] ButtonTest

void ButtonTest_OnEnabled(ButtonTest*)
{
    Say("OnEnabled");
}

void ButtonTest_Start(ButtonTest*)
{
    Say("Start");
    testAudioEvent = AudioStudio::getEvent("event:/bgm_level1");
    std::cout << "Received audio event = " << static_cast<const void*>(testAudioEvent) << std::endl;
}

void ButtonTest_OnCollisionEnter2D(ButtonTest*, const Collision2D&)
{
    Say("Oncollisionenter");
}

void ButtonTest_OnCollisionPersist2D(ButtonTest*, const Collision2D&)
{
    Say("Oncollisionpersist");
}

void ButtonTest_OnCollisionExit2D(ButtonTest*, Collider2D&)
{
    Say("Oncollisionenter");
}

void ButtonTest_OnGhostCollisionEnter2D(ButtonTest*, Collider2D&)
{
    Say("Onghostenter");
}

void ButtonTest_OnGhostCollisionPersist2D(ButtonTest*, Collider2D&)
{
    Say("Onghostpersist");
}

// Kept as it has always been printed.
void ButtonTest_OnGhostCollisionExit2D(ButtonTest*, Collider2D&)
{
    Say("Onghostexist");
}

void ButtonTest_OnCollisionEnter3D(ButtonTest*, const Collision3D&)
{
    Say("Oncollisionenter");
}

void ButtonTest_OnCollisionPersist3D(ButtonTest*, const Collision3D&)
{
    Say("Oncollisionpersist");
}

void ButtonTest_OnCollisionExit3D(ButtonTest*, Collider3D&)
{
    Say("Oncollisionexit");
}

void ButtonTest_OnGhostCollisionEnter3D(ButtonTest*, Collider3D&)
{
    Say("Onghostenter3d");
}

void ButtonTest_OnGhostCollisionPersist3D(ButtonTest*, Collider3D&)
{
    Say("Onghostpersist3d");
}

void ButtonTest_OnGhostCollisionExit3D(ButtonTest*, Collider3D&)
{
    Say("Onghostexit3d");
}

void ButtonTest_OnApplicationClose(ButtonTest*)
{
    Say("Onapplicationclose");
}

void ButtonTest_OnDisabled(ButtonTest*)
{
    Say("Ondisabled");
}

void ButtonTest_OnDestroy(ButtonTest*)
{
    Say("Ondestroy");
}

void ButtonTest_mouseover(ButtonTest*)
{
    std::cout << "- Playing event from (" << static_cast<const void*>(testAudioEvent) << ")" << std::endl;
    // Without the event (no bank holds it) there is nothing to start.
    if (testAudioInstance == nullptr && testAudioEvent != nullptr)
    {
        testAudioInstance = testAudioEvent->createInstance();
        if (testAudioInstance != nullptr)
            testAudioInstance->start();
    }
}

void ButtonTest_loadLevel(ButtonTest*, std::string name)
{
    std::cout << "Testing button with [" << name << "]" << std::endl;
    if (testAudioInstance != nullptr)
        testAudioInstance->setPaused(!testAudioInstance->isPaused());
}

void ButtonTest_loadLevelNumber(ButtonTest*, int level)
{
    std::cout << "Loaded int [" << level << "]" << std::endl;
}

// [SECTION] TestBehaviour

void TestBehaviour_Awake(TestBehaviour*)
{
    testFadeActive = true;
    testFadeTimer = 0.0f;
    testTargetLevel = -1;
    testFadingOut = false;
}

void TestBehaviour_Start(TestBehaviour* self)
{
    // The variable outlives a level, so a body left from the previous one is forgotten before
    // Update can push it.
    testBody = nullptr;
    GameObject* object = self->GetGameObject();
    GameObject* parent = object->GetParent();
    if (parent == nullptr || parent->GetTransform() == nullptr)
        return;
    Transform* transform = object->GetTransform();
    const Vec3D& at = transform->GetWorldPosition();
    // Looking at a point one parent-forward away from its own position turns the object the way
    // its parent faces. Without a parent the rotation stays as it was.
    transform->SetWorldRotation(LookAt(at, at + parent->GetTransform()->GetForwardVector(), Vec3D(0.0f, 1.0f, 0.0f)));
}

void TestBehaviour_Update(TestBehaviour* self)
{
    if (testBody != nullptr)
    {
        testBody->AddForce(self->GetGameObject()->GetTransform()->GetForwardVector() * testPushForce, Rigidbody3D::ForceMode::Force);
        std::cout << "Target velocity: " << testBody->velocity << std::endl;
    }
    if (!testFadeActive)
    {
        ReadDebugKeys();
        return;
    }
    StepExposureFade();
}

void TestBehaviour_OnGhostCollisionEnter3D(TestBehaviour*, Collider3D& other)
{
    // The latest body to enter replaces the one before; a collider whose object has no Rigidbody3D
    // changes nothing.
    if (Rigidbody3D* body = other.GetGameObject()->GetComponent<Rigidbody3D>())
        testBody = body;
}

void TestBehaviour_OnGhostCollisionExit3D(TestBehaviour*, Collider3D& other)
{
    Rigidbody3D* body = other.GetGameObject()->GetComponent<Rigidbody3D>();
    // If A enters, then B, and A leaves, B is still the one being pushed, so just the tracked
    // body's exit clears the pointer.
    if (body != nullptr && body == testBody)
        testBody = nullptr;
}
