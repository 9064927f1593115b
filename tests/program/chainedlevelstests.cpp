// The shipped chase (Kite) and third level (Level3) as a player meets them: every piece their
// behaviours look up is there, each level is seen with what it is for, and the end triggers chain
// the levels from the main menu through the hub, Kite and Level3 back to the main menu. The built
// data set and Game on the real platform layer under Xvfb.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/camera.h"
#include "systems/input/input.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;
using Pieces = std::vector<std::pair<std::string, bool>>;

GameObject* Named(const std::string& name)
{
    return GameObject::Find(name);
}

template<class T>
T* ComponentOf(const std::string& name)
{
    GameObject* object = Named(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The pieces every playable level holds: the player, the splash the death fade and the
// white-outs draw with, the level script with its sequencer, the level's music, the pause menu
// and the end trigger into next.
Pieces PlayablePieces(AC_LEVELREFERENCE music, const std::string& next)
{
    Pieces pieces;
    pieces.emplace_back("player", ComponentOf<ThirdPersonController>("Avenna") != nullptr &&
                                      ComponentOf<Rigidbody3D>("Avenna") != nullptr);
    GameObject* canvas = Named("GameCanvas");
    GameObject* splash = canvas != nullptr ? canvas->FindInChildren("Splash", false) : nullptr;
    pieces.emplace_back("splash sprite", splash != nullptr && splash->GetComponent<SpriteRenderer2D>() != nullptr &&
                                             Named("Splash") == splash);
    LevelScript* script = LevelScript::GetCurrentLevelScript();
    pieces.emplace_back("level script and sequencer",
                        script != nullptr && script->GetGameObject()->GetComponent<CinematicSequencer>() != nullptr);
    auto* audio = ComponentOf<AudioController>("AudioController");
    pieces.emplace_back("music", audio != nullptr && audio->currentLevelCode == music);
    pieces.emplace_back("pause menu", ComponentOf<PauseMenu>("PauseMenu") != nullptr);
    GameObject* end = script != nullptr ? script->GetGameObject()->FindInChildren("EndTrigger", false) : nullptr;
    auto* trigger = end != nullptr ? end->GetComponent<LevelEventTrigger>() : nullptr;
    pieces.emplace_back("end trigger", trigger != nullptr && trigger->eventName == "CL" + next);
    return pieces;
}

Pieces KitePieces()
{
    Pieces pieces = PlayablePieces(ACLVL_TWO, "data/levels/Level3.vpl");
    GameObject* aircraft = Named("Aircraft");
    auto* flyer = aircraft != nullptr ? aircraft->GetComponent<ChaseFlyerAI>() : nullptr;
    auto* chase = ComponentOf<ChaseLevel>("Chase");
    pieces.emplace_back("chase level on the aircraft's parent",
                        chase != nullptr && chase->levelCode == 1 && chase->chaseFlyerRef == aircraft &&
                            aircraft->GetParent() == chase->GetGameObject());
    pieces.emplace_back("aircraft hidden until the fly-in", flyer != nullptr && !aircraft->GetIsActive() &&
                                                                aircraft->GetComponent<AudioSource>() != nullptr);
    // The flyer listens on its parent: the fly-in is announced there.
    auto* flyIn = ComponentOf<LevelEventTrigger>("Chase");
    pieces.emplace_back("fly-in trigger on the aircraft's parent",
                        flyIn != nullptr && flyIn->eventName == "PlayFlyIn" && aircraft != nullptr &&
                            flyIn->GetGameObject() == aircraft->GetParent());
    // The course as the flyer queued it: long, in rising numbers, with speed factors and events.
    bool rising = flyer != nullptr && flyer->remainingNodes.size() >= 12;
    int speeds = 0, events = 0, previous = -1;
    if (flyer != nullptr)
        for (GameObject* node : flyer->remainingNodes)
        {
            auto* data = node->GetComponent<FlightPathNode>();
            rising = rising && data->nodeID > previous && data->dispatchEventName.size() <= 49;
            previous = data->nodeID;
            speeds += data->speedMod != 0.0f ? 1 : 0;
            events += data->dispatchEventName.empty() ? 0 : 1;
        }
    pieces.emplace_back("course of numbered nodes", rising && speeds >= 2 && events >= 2);
    for (const char* name : {"Checkpoint1", "Checkpoint2"})
    {
        auto* checkpoint = ComponentOf<Checkpoint>(name);
        pieces.emplace_back(name, checkpoint != nullptr && checkpoint->referenceRotation != nullptr &&
                                      checkpoint->audioSrc != nullptr);
    }
    pieces.emplace_back("pit", ComponentOf<ResetZone>("Pit") != nullptr);
    return pieces;
}

// What the third level's cinematics find by name when their events arrive.
Pieces Level3Pieces()
{
    Pieces pieces = PlayablePieces(ACLVL_THREE, "data/levels/mainMenu.vpl");
    const std::pair<const char*, bool> sections[] = {{"LEV3_SEC1", true}, {"LEV3_SEC2", false}, {"LEV3_SEC3", false}};
    for (const auto& [name, shown] : sections)
        pieces.emplace_back(name, Named(name) != nullptr && Named(name)->GetIsActive() == shown);
    const std::pair<const char*, bool> decorations[] = {
        {"L3S1_InstRen_Spikes", true}, {"L3S1_InstRen_Leaves", true}, {"L3S3_InstRen_Spikes", false}};
    for (const auto& [name, shown] : decorations)
        pieces.emplace_back(name, ComponentOf<InstancedRenderer>(name) != nullptr && Named(name)->GetIsActive() == shown);
    for (const char* name : {"LEV3_SEC2_SPAWN", "LEV3_SEC3_SPAWN"})
        pieces.emplace_back(name, Named(name) != nullptr);
    pieces.emplace_back("cloud simulator", ComponentOf<CloudSimulatorComponent>("L3S2_CLOUDSIM") != nullptr);
    pieces.emplace_back("guide manager", ComponentOf<GuideManager>("GuideManager") != nullptr);
    GameObject* cinematics = Named("Level3Cinematics");
    pieces.emplace_back("cinematics", cinematics != nullptr && cinematics->GetComponent<Level3Cinematics>() != nullptr);
    std::set<std::string> announced;
    if (cinematics != nullptr)
        for (GameObject* child : cinematics->GetChildrens())
            if (auto* trigger = child->GetComponent<LevelEventTrigger>())
                announced.insert(trigger->eventName);
    for (const char* text : {"Fog", "LEV3_CLOUDT1", "LEV3_CLOUDPEAK"})
        pieces.emplace_back(std::string("trigger announcing ") + text, announced.count(text) == 1);
    GameObject* second = Named("CT2_TRIGGER");
    pieces.emplace_back("CT2_TRIGGER among the cinematics' children",
                        second != nullptr && second->GetParent() == cinematics);
    return pieces;
}

bool NoErrorLine()
{
    for (const auto& [id, entry] : Debug::logIDList)
        if (entry.type == Debug::Error)
            return false;
    return true;
}

double ClippedShare(const Frame& frame)
{
    std::size_t clipped = 0;
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += frame.ClippedWhite(i) ? 1 : 0;
    return static_cast<double>(clipped) / static_cast<double>(pixels);
}

// The number of pixels in box (the whole frame when null) that differ between the two frames.
int Changed(const Frame& shown, const Frame& hidden, const ScreenBox* box)
{
    int changed = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if ((box == nullptr || box->Holds(x, y)) && shown.Differs(hidden, x, y))
                ++changed;
    return changed;
}

Level* CurrentLevel()
{
    return GameEngine::gameEngine != nullptr && GameEngine::loadState == 1 ? GameEngine::gameEngine->currentLevel
                                                                           : nullptr;
}

// The player put at rest at the world position of target.
void PutPlayerAt(GameObject* target)
{
    GameObject* avenna = Named("Avenna");
    if (avenna == nullptr || target == nullptr)
        return;
    avenna->GetTransform()->SetWorldPosition(target->GetTransform()->GetWorldPosition());
    avenna->GetComponent<Rigidbody3D>()->velocity = Vec3D(0.0f, 0.0f, 0.0f);
}

class ChainedLevelsTest : public ShippedGameTest
{
protected:
    // Plays the shipped game, calling onRender at every drawn frame of a loaded level with that
    // level and its frame count there, until it returns false or frames run out.
    void Play(int frames, const std::function<bool(Level&, int)>& onRender)
    {
        int frame = 0, inLevel = 0;
        Level* last = nullptr;
        bool going = true;
        VesperEngine::stepObserver = [&](Step step) {
            if (step == Step::RendererReady)
                KeepDisplayDriversLoaded();
            if (step == Step::FrameInputEarly)
            {
                Time::GetTime().deltaTime = 1.0f / 60.0f;
                if (++frame > frames)
                    VesperEngine::RequestQuit();
                // A window that takes the shared display's focus must not pause the level either.
                HoldFocus();
            }
            Level* level = CurrentLevel();
            if (step != Step::FrameRender || level == nullptr || !going)
                return;
            inLevel = level == last ? inLevel + 1 : 1;
            last = level;
            going = onRender(*level, inLevel);
            if (!going)
                VesperEngine::RequestQuit();
        };
        {
            VesperEngine engine;
            EXPECT_EQ(VesperEngine::Start(*platform), 0);
        }
        VesperEngine::stepObserver = nullptr;
    }
};

TEST_F(ChainedLevelsTest, KiteHoldsTheChaseAndItsAircraftFliesInAtTheTrigger)
{
    OpenOnLevel("data/levels/Kite.vpl");
    Pieces pieces;
    bool loadedClean = false, flewIn = false;
    int kiteFrames = 0;
    std::string engineClip;
    std::vector<Frame> frames;
    ScreenBox aircraftBox;
    Play(1500, [&](Level& level, int inLevel) {
        if (level.root.GetName() != "Kite")
            return true;
        kiteFrames = inLevel;
        // A fly-in not seen by then will not come.
        if (inLevel > 300)
            return false;
        GameObject* aircraft = Named("Aircraft");
        if (aircraft == nullptr)
            return true;
        // The flyer's Start hides the aircraft and subscribes it: the fly-in counts from then on.
        if (pieces.empty())
        {
            if (aircraft->GetIsActive())
                return true;
            pieces = KitePieces();
            loadedClean = NoErrorLine();
        }
        if (!flewIn)
        {
            // Across the fly-in trigger ahead of the start, until the aircraft shows.
            PutPlayerAt(Named("Chase"));
            flewIn = aircraft->GetIsActive();
            return true;
        }
        if (frames.empty())
        {
            engineClip = aircraft->GetComponent<AudioSource>()->getClip();
            frames.push_back(ReadWindow());
            const Vec3D at = aircraft->GetTransform()->GetWorldPosition();
            // Its wings span 880 and its body runs 420 about its origin, the fin 115 above it.
            aircraftBox = ProjectBox(at - Vec3D(450.0f, 60.0f, 450.0f), at + Vec3D(450.0f, 130.0f, 450.0f),
                                     Camera::sharedViewProj, frames[0].width, frames[0].height);
            aircraft->SetActive(false);
            return true;
        }
        frames.push_back(ReadWindow());
        return false;
    });

    ASSERT_FALSE(pieces.empty()) << "Kite did not run, or its flyer never started";
    EXPECT_TRUE(loadedClean) << "Kite loads with no error line";
    for (const auto& [piece, found] : pieces)
        EXPECT_TRUE(found) << piece;
    ASSERT_TRUE(flewIn) << "the aircraft never showed in " << kiteFrames << " frames";
    // The asset engine keys its clips by the path in capitals.
    std::transform(engineClip.begin(), engineClip.end(), engineClip.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(engineClip, "data/sounds/sfx/airplane/sfx_airplane.ogg");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_LE(ClippedShare(frames[0]), 0.05) << "share of pixels clipped white";
    EXPECT_GT(Changed(frames[0], frames[1], &aircraftBox), 600) << "the aircraft is in view ahead of the player";
}

// The shipped master bank and its strings bank.
void ReadShippedBanks(BankFile& bank, BankFile& strings)
{
    const fs::path banks = fs::path(VESPER_SOURCE_DIR) / fs::path(AudioStudio::masterBankPath).parent_path();
    for (const auto& [file, read] : {std::pair{fs::path(AudioStudio::masterBankPath).filename(), &bank},
                                     std::pair{fs::path(AudioStudio::stringsBankPath).filename(), &strings}})
    {
        DataObject root;
        std::string reason;
        ASSERT_TRUE(root.readAsXml((banks / file).string()));
        ASSERT_TRUE(ReadBank(root, *read, reason)) << reason;
    }
}

// The shipped banks hold the events the two levels start: the chase's flames with the volume the
// chase level sets, and the music and ambience of both level codes.
TEST(ShippedBanksTest, HoldTheChaseFlamesAndTheMusicOfBothLevels)
{
    BankFile bank;
    BankFile strings;
    ASSERT_NO_FATAL_FAILURE(ReadShippedBanks(bank, strings));
    for (const char* path : {"event:/chaseLevelFlames", "event:/level2BGM", "event:/level2AMB", "event:/level3BGM",
                             "event:/level3AMB"})
    {
        SCOPED_TRACE(path);
        ASSERT_EQ(strings.paths.count(path), 1u);
        ASSERT_EQ(bank.events.count(strings.paths.at(path)), 1u);
    }
    const BankEvent& flames = bank.events.at(strings.paths.at("event:/chaseLevelFlames"));
    bool volume = false;
    for (const BankParameter& parameter : flames.parameters)
        volume = volume || parameter.name == "FlameVolume";
    EXPECT_TRUE(volume);
    EXPECT_FALSE(flames.layers.empty());
}

// The player steers the effects event's "TunnelVolume" every frame: the event has the parameter
// and a looping layer whose gain it sets, so the tunnel's wind rises near a wind zone.
TEST(ShippedBanksTest, TheEffectsEventHoldsTheTunnelVolumeWithALayerBoundToIt)
{
    BankFile bank;
    BankFile strings;
    ASSERT_NO_FATAL_FAILURE(ReadShippedBanks(bank, strings));
    ASSERT_EQ(strings.paths.count("event:/gameSFX"), 1u);
    const BankEvent& effects = bank.events.at(strings.paths.at("event:/gameSFX"));
    const auto parameter = std::find_if(effects.parameters.begin(), effects.parameters.end(),
                                        [](const BankParameter& p) { return p.name == "TunnelVolume"; });
    ASSERT_NE(parameter, effects.parameters.end());
    // The player sends 0 far from a wind zone and up to 0.9 at one.
    EXPECT_LE(parameter->minimum, 0.0f);
    EXPECT_GE(parameter->maximum, 0.9f);
    const auto layer = std::find_if(effects.layers.begin(), effects.layers.end(),
                                    [](const BankLayer& l) { return l.parameter == "TunnelVolume"; });
    ASSERT_NE(layer, effects.layers.end());
    EXPECT_TRUE(layer->loop);
    EXPECT_GT(layer->volume, 0.0f);
}

TEST_F(ChainedLevelsTest, Level3HoldsWhatItsCinematicsLookUpAndShowsItsFirstSection)
{
    OpenOnLevel("data/levels/Level3.vpl");
    Pieces pieces;
    bool loadedClean = false;
    std::vector<Frame> frames;
    ScreenBox figure;
    // Seen whole, then without the player's figure, then without the first section as well.
    Play(600, [&](Level& level, int inLevel) {
        if (level.root.GetName() != "Level3" || inLevel < 10)
            return true;
        frames.push_back(ReadWindow());
        if (frames.size() == 1)
        {
            pieces = Level3Pieces();
            loadedClean = NoErrorLine();
            // The figure is 100 tall and about 40 across around the model's origin at its feet.
            GameObject* model = Named("CharacterModel");
            const Vec3D feet = model->GetTransform()->GetWorldPosition();
            figure = ProjectBox(feet - Vec3D(25.0f, 0.0f, 25.0f), feet + Vec3D(25.0f, 102.0f, 25.0f),
                                Camera::sharedViewProj, frames[0].width, frames[0].height);
            model->SetActive(false);
            return true;
        }
        if (frames.size() == 2)
        {
            Named("LEV3_SEC1")->SetActive(false);
            return true;
        }
        return false;
    });

    ASSERT_FALSE(pieces.empty()) << "Level3 did not run";
    EXPECT_TRUE(loadedClean) << "Level3 loads with no error line";
    for (const auto& [piece, found] : pieces)
        EXPECT_TRUE(found) << piece;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LE(ClippedShare(frames[0]), 0.05) << "share of pixels clipped white";
    ASSERT_LE(figure.left, figure.right) << "the player's figure is behind the camera";
    EXPECT_GT(Changed(frames[0], frames[1], &figure), 400) << "the player's figure shows";
    const double sectionShare = static_cast<double>(Changed(frames[1], frames[2], nullptr)) /
                                (static_cast<double>(frames[0].width) * frames[0].height);
    EXPECT_GT(sectionShare, 0.04) << "the first section is in view";
}

TEST_F(ChainedLevelsTest, FromTheMainMenusFirstButtonTheEndTriggersLeadBackToTheMainMenu)
{
    std::vector<std::string> visited;
    std::vector<std::string> unshipped;
    bool pressed = false;
    Play(2000, [&](Level& level, int inLevel) {
        const std::string name = level.root.GetName();
        if (inLevel == 1)
        {
            visited.push_back(name);
            // Every level-changing trigger of the level names a level of the data set.
            for (const auto& [objectName, objects] : GameEngine::gameEngine->objectsByName)
                for (GameObject* object : objects)
                    if (auto* trigger = object->GetComponent<LevelEventTrigger>();
                        trigger != nullptr && trigger->eventName.rfind("CL", 0) == 0 &&
                        !fs::is_regular_file(trigger->eventName.substr(2)))
                        unshipped.push_back(name + ": " + trigger->eventName);
        }
        if (visited.size() > 1 && name == "mainMenu")
            return false;
        if (inLevel < 10)
            return true;
        if (name == "mainMenu")
        {
            if (!pressed)
                if (auto* play = ComponentOf<Button>("PlayGame"))
                {
                    play->activate();
                    pressed = true;
                }
            return true;
        }
        // Into the level's end trigger, at rest, every frame until the next level opens.
        LevelScript* script = LevelScript::GetCurrentLevelScript();
        GameObject* end = script != nullptr ? script->GetGameObject()->FindInChildren("EndTrigger", false) : nullptr;
        PutPlayerAt(end);
        return true;
    });

    EXPECT_EQ(visited, (std::vector<std::string>{"mainMenu", "hub", "Kite", "Level3", "mainMenu"}));
    EXPECT_TRUE(unshipped.empty()) << unshipped.front();
}
} // namespace
