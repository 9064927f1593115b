// Dialogue zones through their slot bodies: the lines' timing and dissolve, the pool of text
// renderers, the voices in rotation, the trigger rules, the skip, the fog and the level dissolve.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "support/soundfiles.h"

#include "systems/audio/audiosource.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

constexpr const char* scenePath = "data/dialogue/test.txt";
constexpr const char* rockPath = "data/models/Rock.qx";

// A texture that only names its file, as the zone's dissolve pattern.
class PatternTexture : public Texture
{
public:
    PatternTexture() { SetFullFilePath("data/textures/noise.png"); }
};
constexpr float step = 0.05f;

class DialogueZoneTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        game->time.deltaTime = step;
        std::filesystem::create_directories("data/dialogue");
    }

    static void WriteScene(const std::string& lines)
    {
        std::ofstream(scenePath) << lines;
    }

    Text3DRenderer* Renderer(const std::string& name)
    {
        GameObject* object = Spawn(name);
        object->GetTransform()->SetWorldScale(Vec3D(10.0f, 20.0f, 1.0f));
        return object->AddComponent<Text3DRenderer>();
    }

    // A zone woken with renderers pool renderers in its pool; Awake reads the scene.
    DialogueZone* Zone(int pool, DialogueZone prototype = DialogueZone())
    {
        prototype.sceneFile = scenePath;
        for (int i = 0; i < pool; ++i)
            prototype.textRenderers.push_back(Renderer("Line" + std::to_string(i)));
        zone = static_cast<DialogueZone*>(Spawn("Zone")->AddComponent(prototype));
        return zone;
    }

    // Runs frames until the clock stands at t when the frame begins, and that frame too.
    void UpdateAt(float t)
    {
        // Bounded: an ended dialogue's clock stands still.
        for (int frame = 0; frame < 1000 && zone->intervalTimer < t - 1e-3f; ++frame)
            DialogueZone_Update(zone);
        ASSERT_GE(zone->intervalTimer, t - 1e-3f) << "the clock stopped before " << t;
        DialogueZone_Update(zone);
    }

    // World scales pass through the approximate inverse: compared within 1 %.
    static void ExpectScale(const Text3DRenderer* renderer, float x, float y)
    {
        const Vec3D scale = renderer->GetGameObject()->GetTransform()->GetWorldScale();
        EXPECT_NEAR(scale.x, x, x * 0.01f);
        EXPECT_NEAR(scale.y, y, y * 0.01f);
    }

    float Dissolve(const std::string& text) const
    {
        for (const auto& [item, renderer] : zone->activeLines)
            if (item->text == text)
                return renderer->dissolve;
        return -1.0f;
    }

    DialogueZone* zone = nullptr;
    // Outlives the level's objects, which the fixture's tear-down takes down.
    Model rock;
};

TEST_F(DialogueZoneTest, LinesFadeInShowAndFadeOutByTheirTimesAndTheSceneEndsWhenTheLastIsGone)
{
    WriteScene("\"One\" \"\" 0.5 0.5 1 0 1,1\n\"Two\" \"\" 0.5 0.5 1 0.5 2,3\n");
    DialogueZone prototype;
    prototype.sendEventOnExit = true;
    prototype.eventString = "IntroDone";
    Zone(2, prototype);
    std::vector<std::string> heard;
    zone->GetGameObject()->addObserver(EventType::levelEvent, zone->GetGameObject(),
                                       [&](Observer*, Event event) { heard.emplace_back(event.levelEvent.message); });
    ASSERT_EQ(zone->dialogueItems.size(), 2u);
    EXPECT_FLOAT_EQ(zone->sceneDuration, 4.5f);
    for (Text3DRenderer* renderer : zone->textRenderers)
        EXPECT_EQ(renderer->dissolve, 1.0f);
    DialogueZone_BeginDialogue(zone);
    EXPECT_EQ(zone->playCount, 1u);

    struct Case
    {
        float at;
        int lineCounter;
        float one;
        float two;
    };
    // -1: the line is not on screen.
    const Case cases[] = {
        {0.0f, 1, 1.0f, -1.0f},  {0.25f, 1, 0.5f, -1.0f}, {1.0f, 1, 0.0f, -1.0f}, {1.75f, 1, 0.5f, -1.0f},
        {2.25f, 1, -1.0f, -1.0f}, {2.6f, 2, -1.0f, 0.8f}, {2.75f, 2, -1.0f, 0.5f}, {4.25f, 2, -1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        UpdateAt(c.at);
        EXPECT_EQ(zone->lineCounter, c.lineCounter) << c.at;
        EXPECT_NEAR(Dissolve("One"), c.one, 2e-3f) << c.at;
        EXPECT_NEAR(Dissolve("Two"), c.two, 2e-3f) << c.at;
    }
    // The second line's renderer is scaled by its factors while it shows.
    ASSERT_EQ(zone->activeLines.size(), 1u);
    ExpectScale(zone->activeLines.begin()->second, 20.0f, 60.0f);
    EXPECT_TRUE(heard.empty());

    // Past the last line's end the line leaves and the dialogue ends in the same frame.
    UpdateAt(4.55f);
    EXPECT_FALSE(zone->playing);
    EXPECT_EQ(zone->lineCounter, 0);
    EXPECT_TRUE(zone->activeLines.empty());
    EXPECT_EQ(zone->textRenderers.size(), 2u);
    for (Text3DRenderer* renderer : zone->textRenderers)
    {
        EXPECT_EQ(renderer->dissolve, 1.0f);
        ExpectScale(renderer, 10.0f, 20.0f);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"IntroDone"});
    EXPECT_FLOAT_EQ(zone->intervalTimer, step) << "the clock steps in the ending frame too";
}

TEST_F(DialogueZoneTest, ALineDueWithAnEmptyPoolTakesOverTheOldestLineOnScreen)
{
    // The second line starts 1.5 s before the first ends.
    WriteScene("\"A\" \"\" 0 0 2 0 2,2\n\"B\" \"\" 0 0 1 -1.5 1,1\n\"C\" \"\" 0 0 1 -0.5 1,1\n");
    Zone(1);
    Text3DRenderer* only = zone->textRenderers.front();
    DialogueZone_BeginDialogue(zone);
    UpdateAt(0.0f);
    ASSERT_EQ(zone->activeLines.size(), 1u);
    EXPECT_EQ(only->text, "A");
    ExpectScale(only, 20.0f, 40.0f);
    UpdateAt(0.5f);
    ASSERT_EQ(zone->activeLines.size(), 1u);
    EXPECT_EQ(zone->activeLines.begin()->first->text, "B");
    EXPECT_EQ(only->text, "B");
    // A's factors were taken back before B's were applied.
    ExpectScale(only, 10.0f, 20.0f);
    EXPECT_EQ(zone->lineCounter, 2);

    // With no renderer at all a line still counts and its voice would play.
    zone->activeLines.clear();
    UpdateAt(1.0f);
    EXPECT_EQ(zone->lineCounter, 3);
    EXPECT_TRUE(zone->activeLines.empty());
}

TEST_F(DialogueZoneTest, VoicesTakeTheLinesInRotation)
{
    for (const char* clip : {"v1", "v2", "v3"})
        ASSERT_TRUE(TestSounds::WriteTone(std::string("data/sounds/") + clip + ".wav", 0.5));
    WriteScene("\"1\" \"sounds/v1.wav\" 0 0 0.2 0 1,1\n\"2\" \"sounds/v2.wav\" 0 0 0.2 0 1,1\n"
               "\"3\" \"sounds/v3.wav\" 0 0 0.2 0 1,1\n\"4\" \"\" 0 0 0.2 0 1,1\n");
    DialogueZone prototype;
    AudioSource* first = Spawn("Voice1")->AddComponent<AudioSource>();
    AudioSource* second = Spawn("Voice2")->AddComponent<AudioSource>();
    prototype.audioSrcs = {first, second};
    Zone(2, prototype);
    ASSERT_NE(zone->dialogueItems[0].audioClip, nullptr);
    DialogueZone_BeginDialogue(zone);

    struct Case
    {
        float at;
        AudioSource* front;
        AudioSource* speaker;
        // As the clip names its file: upper case.
        const char* clip;
    };
    // The first idle voice speaks and goes to the back; with every voice speaking the front one
    // is cut off; a line without a clip still turns the rotation.
    const Case cases[] = {
        {0.0f, second, first, "V1.WAV"},
        {0.2f, first, second, "V2.WAV"},
        {0.4f, second, first, "V3.WAV"},
    };
    for (const Case& c : cases)
    {
        UpdateAt(c.at);
        EXPECT_EQ(zone->audioSrcs.front(), c.front) << c.at;
        EXPECT_TRUE(c.speaker->isPlaying) << c.at;
        EXPECT_NE(c.speaker->getClip().find(c.clip), std::string::npos) << c.at << " " << c.speaker->getClip();
    }
    first->stop();
    UpdateAt(0.6f);
    EXPECT_EQ(zone->audioSrcs.front(), second);
    EXPECT_FALSE(first->isPlaying) << "a line without a clip plays nothing";
}

TEST_F(DialogueZoneTest, TheTriggerStartsPausesAndStopsByTheZonesRules)
{
    WriteScene("\"One\" \"\" 0 0 5 0 1,1\n");
    GameObject* avenna = Spawn("Avenna");
    auto* controller = avenna->AddComponent<ThirdPersonController>();
    Collider3D& player = *avenna->AddComponent<BoxCollider>();
    GameObject* stranger = Spawn("Stranger");
    Collider3D& other = *stranger->AddComponent<BoxCollider>();
    BoxCollider* gate = Spawn("Gate")->AddComponent<BoxCollider>();
    gate->SetIsEnabled(false);

    struct Case
    {
        bool pauseOnExit;
        bool stopOnExit;
        bool playingAfterExit;
        int lineCounterAfterExit;
    };
    const Case cases[] = {{true, true, false, 1}, {false, true, false, 0}, {false, false, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.pauseOnExit) + std::to_string(c.stopOnExit));
        DialogueZone prototype;
        prototype.triggeringObj = avenna;
        prototype.pauseOnExit = c.pauseOnExit;
        prototype.stopOnExit = c.stopOnExit;
        prototype.playerGateColliders = {gate};
        Zone(1, prototype);
        DialogueZone_OnGhostCollisionEnter3D(zone, other);
        EXPECT_FALSE(zone->playing) << "only the triggering object starts it";
        DialogueZone_OnGhostCollisionEnter3D(zone, player);
        EXPECT_TRUE(zone->playing);
        EXPECT_TRUE(controller->walkOnly);
        EXPECT_TRUE(gate->IsEnabled());
        UpdateAt(0.1f);
        DialogueZone_OnGhostCollisionExit3D(zone, other);
        EXPECT_TRUE(zone->playing) << "another object leaving changes nothing";
        DialogueZone_OnGhostCollisionExit3D(zone, player);
        EXPECT_EQ(zone->playing, c.playingAfterExit);
        EXPECT_EQ(zone->lineCounter, c.lineCounterAfterExit);
        EXPECT_EQ(controller->walkOnly, c.playingAfterExit);
        EXPECT_EQ(gate->IsEnabled(), c.playingAfterExit);
        DialogueZone_EndDialogue(zone);
    }

    // Once played to the end, a zone of one loop does not start again.
    DialogueZone prototype;
    Zone(1, prototype);
    DialogueZone_OnGhostCollisionEnter3D(zone, player);
    for (int frame = 0; frame < 200 && zone->playing; ++frame)
        DialogueZone_Update(zone);
    EXPECT_FALSE(zone->playing);
    DialogueZone_OnGhostCollisionEnter3D(zone, player);
    EXPECT_FALSE(zone->playing);
    EXPECT_EQ(zone->playCount, 1u);
}

TEST_F(DialogueZoneTest, APauseKeepsTheLinesAndTheNextWaitsForItsTimeOnTheRestartedClock)
{
    WriteScene("\"One\" \"\" 0 0 0.5 0 1,1\n\"Two\" \"\" 0 0 1 0.5 1,1\n");
    Zone(2);
    DialogueZone_BeginDialogue(zone);
    UpdateAt(0.3f);
    DialogueZone_PauseDialogue(zone);
    DialogueZone_Update(zone);
    EXPECT_EQ(zone->lineCounter, 1);
    EXPECT_EQ(zone->activeLines.size(), 1u);
    DialogueZone_BeginDialogue(zone);
    EXPECT_EQ(zone->intervalTimer, 0.0f);
    EXPECT_EQ(zone->playCount, 1u) << "a begin from a pause is no fresh start";
    UpdateAt(0.95f);
    EXPECT_EQ(zone->lineCounter, 1);
    UpdateAt(1.0f);
    EXPECT_EQ(zone->lineCounter, 2);
}

TEST_F(DialogueZoneTest, HoldingTheSkipForASecondEndsTheSceneAndStopsTheVoices)
{
    ASSERT_TRUE(TestSounds::WriteTone("data/sounds/v1.wav", 0.5));
    WriteScene("\"One\" \"sounds/v1.wav\" 0.5 0.5 3 0 1,1\n\"Two\" \"\" 0.5 0.5 3 0 1,1\n");
    DialogueZone prototype;
    AudioSource* voice = Spawn("Voice")->AddComponent<AudioSource>();
    prototype.audioSrcs = {voice};
    prototype.sendEventOnExit = true;
    prototype.eventString = std::string(60, 'e');
    GameObject* canvas = Spawn("Canvas");
    prototype.skipText = canvas->AddComponent<TextRenderer>();
    Zone(2, prototype);
    int ended = 0;
    std::string message;
    zone->GetGameObject()->addObserver(EventType::levelEvent, zone->GetGameObject(), [&](Observer*, Event event) {
        ++ended;
        message = event.levelEvent.message;
    });
    DialogueZone_BeginDialogue(zone);
    UpdateAt(0.5f);
    ASSERT_TRUE(voice->isPlaying);

    Hold(KeyCode::Space);
    for (int frame = 0; frame < 10; ++frame)
        DialogueZone_Update(zone);
    EXPECT_NEAR(zone->skipHoldTimer, 0.5f, 1e-4f);
    EXPECT_NEAR(zone->skipText->color.a, 0.5f, 1e-4f) << "the prompt fills while held";
    // A release empties it.
    Lift(KeyCode::Space);
    DialogueZone_Update(zone);
    EXPECT_EQ(zone->skipHoldTimer, 0.0f);
    EXPECT_EQ(zone->skipText->color.a, 0.0f);

    Hold(KeyCode::Space);
    for (int frame = 0; frame < 20; ++frame)
        DialogueZone_Update(zone);
    EXPECT_FALSE(voice->isPlaying);
    EXPECT_EQ(zone->lineCounter, 2);
    EXPECT_EQ(ended, 0);
    // The next frame takes the lines off and ends, sending the event cut to 49 characters.
    DialogueZone_Update(zone);
    EXPECT_FALSE(zone->playing);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(message, std::string(49, 'e'));
    EXPECT_EQ(zone->skipText->color.a, 0.0f);
    Lift(KeyCode::Space);
}

TEST_F(DialogueZoneTest, TheFogEasesToTheDialogueLookAndReturnsExactlyAfterwards)
{
    WriteScene("\"One\" \"\" 0 0 3 0 1,1\n");
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    struct Case
    {
        float fog, clamp, fogTarget, clampTarget, fadeOut;
    };
    // The last two capture values already at their targets and a return of no length.
    const Case cases[] = {{0.01f, 0.2f, 0.1f, 0.6f, 1.0f}, {0.1f, 0.6f, 0.1f, 0.6f, 1.0f}, {0.01f, 0.2f, 0.1f, 0.6f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fadeOut);
        graphics->fogDensity = c.fog;
        graphics->minFogClampValue = c.clamp;
        DialogueZone prototype;
        prototype.shouldInterpFog = true;
        prototype.fogFadeTarget = c.fogTarget;
        prototype.fogClampFadeTarget = c.clampTarget;
        prototype.fogFadeOutTime = c.fadeOut;
        Zone(1, prototype);
        DialogueZone_BeginDialogue(zone);
        // About a second of frames reaches the dialogue look.
        UpdateAt(1.1f);
        EXPECT_NEAR(graphics->fogDensity, c.fogTarget, 1e-5f);
        EXPECT_NEAR(graphics->minFogClampValue, c.clampTarget, 1e-5f);
        DialogueZone_EndDialogue(zone);
        for (int frame = 0; frame < 50; ++frame)
        {
            DialogueZone_Update(zone);
            EXPECT_FALSE(std::isnan(graphics->fogDensity));
            EXPECT_FALSE(std::isnan(graphics->minFogClampValue));
        }
        EXPECT_EQ(graphics->fogDensity, c.fog);
        EXPECT_EQ(graphics->minFogClampValue, c.clamp);
        // Once back, the fog is left alone.
        graphics->fogDensity = 0.5f;
        DialogueZone_Update(zone);
        EXPECT_EQ(graphics->fogDensity, 0.5f);
    }
}
TEST_F(DialogueZoneTest, TheLevelDissolvesOverItsTimeThroughMaterialsThatGrowAfterTheZoneWoke)
{
    WriteScene("\"One\" \"\" 0 0 5 0 1,1\n");
    rock.SetAssetPath(rockPath);
    rock.GetRootNode().m_meshes.emplace_back();
    rock.GetRootNode().m_meshes.back().mID = 0;
    rock.CollectMeshes();
    GraphicEngine::GetGraphicEngine()->m_ModelMap[rockPath] = &rock;
    // Two rocks, each a child of a level object (a null trigger spares objects without a parent).
    std::vector<MeshRenderer*> rocks;
    for (const char* name : {"RockA", "RockB"})
    {
        GameObject* holder = Spawn(std::string(name) + "Holder");
        GameObject* object = Spawn(name);
        object->SetParent(holder);
        MeshRenderer prototype;
        prototype.GetModelName() = rockPath;
        rocks.push_back(static_cast<MeshRenderer*>(object->AddComponent(prototype)));
        rocks.back()->CreateTextureShader(0);
        rocks.back()->AddMaterials(0, Materials());
    }
    // The second already has a dissolve entry: it is taken, not doubled.
    Materials own;
    own.type = _DISSOLVE;
    own.dissolve = 0.7f;
    rocks[1]->AddMaterials(0, own);

    PatternTexture pattern;
    DialogueZone prototype;
    prototype.dissolveLevelOverTime = true;
    prototype.dissolveTexture = &pattern;
    prototype.dissolveTime = 1.0f;
    prototype.dissolveDelayTime = 0.5f;
    Zone(1, prototype);
    for (MeshRenderer* mesh : rocks)
    {
        const std::vector<Materials>& materials = *mesh->GetMaterialVec(0);
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[1].type, _DISSOLVE);
        EXPECT_EQ(materials[1].image, &pattern);
        EXPECT_EQ(materials[1].dissolve, 0.0f);
        EXPECT_EQ(materials[1].dissolveEdgeCount, 2);
        EXPECT_NEAR(materials[1].dissolveEdgeColor.x, 50.0f / 255.0f, 1e-6f);
        EXPECT_NEAR(materials[1].dissolveEdgeColor.y, 40.0f / 255.0f, 1e-6f);
    }

    // The vectors grow and move after the zone woke; its values are found again.
    for (int i = 0; i < 32; ++i)
        rocks[0]->AddMaterials(0, Materials());
    DialogueZone_BeginDialogue(zone);
    struct Case
    {
        float at;
        float dissolve;
    };
    for (const Case& c : {Case{0.25f, 0.0f}, Case{1.0f, 0.5f}, Case{1.5f, 1.0f}, Case{2.0f, 1.0f}})
    {
        UpdateAt(c.at);
        for (MeshRenderer* mesh : rocks)
        {
            const std::vector<Materials>& materials = *mesh->GetMaterialVec(0);
            const auto found = std::find_if(materials.begin(), materials.end(),
                                            [](const Materials& m) { return m.type == _DISSOLVE; });
            ASSERT_NE(found, materials.end());
            EXPECT_NEAR(found->dissolve, c.dissolve, 2e-3f) << c.at;
        }
    }
    // A renderer gone since is skipped.
    rocks[1]->GetGameObject()->RemoveComponent(rocks[1]);
    UpdateAt(2.5f);
}
} // namespace
