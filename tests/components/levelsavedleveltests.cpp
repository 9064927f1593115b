// The level's components in files and level switches: a fired trigger and a checkpoint's run-time
// state read back as they were written, the sequencer's queue holds no entry that restored to
// nothing, and a switch destroys the old level's script before the new one wakes.

#include "savedlevelfixture.h"

#include "support/recordingblock.h"
#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/levelmanager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace componenttest;
using recording::RecordingBlock;

class LevelSavedLevelTest : public SavedLevelTest
{
protected:
    void SetUp() override
    {
        SavedLevelTest::SetUp();
        recording.Bind();
        Debug::logList.clear();
        std::filesystem::create_directories("data/levels");
    }

    void TearDown() override
    {
        // The levels' scripts are destroyed while the recorder still takes their calls.
        read.reset();
        game->UnloadAll();
        RecordingBlock::Unbind();
        SavedLevelTest::TearDown();
    }

    // A new object below the level's root, as a level being built holds it.
    static GameObject* RootObject(Level& level, const std::string& name)
    {
        GameObject* object = NewObject(name);
        level.GetRootGameObjectList().push_back(object);
        return object;
    }

    // Writes level to path, deletes it and reads the file back into read; the object of the read
    // level with name, or null.
    GameObject* SavedAndRead(Level* level, const std::string& path, const std::string& name)
    {
        const bool saved = Serializer::saveLevelToFile(level, path);
        delete level;
        EXPECT_TRUE(saved) << path;
        read.reset(Serializer::createLevelFromFile(path));
        return read != nullptr ? Named(*read, name) : nullptr;
    }

    // The root object of level with name, or null.
    static GameObject* Named(Level& level, const std::string& name)
    {
        for (GameObject* object : level.GetRootGameObjectList())
            if (object->GetName() == name)
                return object;
        return nullptr;
    }

    std::unique_ptr<Level> read;
    RecordingBlock recording;
};

TEST_F(LevelSavedLevelTest, AFiredTriggerAndACheckpointsRunTimeStateReadBackAsWritten)
{
    Level* saved = Level::CreateDefault("Flow");
    GameObject* holder = RootObject(*saved, "Flow");
    GameObject* spawnRotation = NewObject("SpawnRotation");
    holder->AddChildren(spawnRotation);

    auto* trigger = holder->AddComponent<LevelEventTrigger>();
    trigger->announced = true;
    trigger->eventName = "Gate1";
    int seed = 0;
    auto* checkpoint = Perturbed<Checkpoint>(holder, seed);
    auto* sound = holder->AddComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    checkpoint->referenceRotation = spawnRotation->GetTransform();
    checkpoint->audioSrc = sound;
    const auto before = Texts(*checkpoint);
    // A behaviour's run of the pulse leaves these set; a level saved mid-pulse keeps them.
    EXPECT_TRUE(checkpoint->played);
    EXPECT_NE(checkpoint->colorModulate, 0.0f);

    GameObject* readHolder = SavedAndRead(saved, "data/levels/Flow.vpl", "Flow");
    ASSERT_NE(readHolder, nullptr);
    auto* readTrigger = readHolder->GetComponent<LevelEventTrigger>();
    auto* readCheckpoint = readHolder->GetComponent<Checkpoint>();
    ASSERT_TRUE(readTrigger && readCheckpoint);
    EXPECT_TRUE(readTrigger->announced);
    EXPECT_EQ(readTrigger->eventName, "Gate1");

    auto after = Texts(*readCheckpoint);
    auto expected = before;
    for (const char* link : {"referenceRotation", "audioSrc", "particleEmitter", "mesh", "pillar1_Mesh",
                             "pillar2_Mesh", "pillar3_Mesh", "pillar4_Mesh"})
    {
        after.erase(link);
        expected.erase(link);
    }
    EXPECT_EQ(after, expected);
    ASSERT_EQ(readHolder->GetChildrens().size(), 1u);
    EXPECT_EQ(readCheckpoint->referenceRotation, readHolder->GetChildrens().front()->GetComponent<Transform>());
    EXPECT_EQ(readCheckpoint->audioSrc, readHolder->GetComponent<AudioSource>());
    EXPECT_NE(readCheckpoint->audioSrc, nullptr);
}

// [SECTION] The sequencer's queue

// A file holds the queue's entries, but the actions themselves are the plug-in's run-time
// objects: every entry of a level read from its file restores to nothing and is dropped.
TEST_F(LevelSavedLevelTest, ASequencerReadFromItsFileHoldsNoNullEntry)
{
    Action first;
    Action second;
    Level* saved = Level::CreateDefault("Cinematic");
    // Deleting the level leaves the actions alone: the program never deletes one.
    RootObject(*saved, "Script")->AddComponent<CinematicSequencer>()->actions = {&first, nullptr, &second};
    GameObject* readHolder = SavedAndRead(saved, "data/levels/Cinematic.vpl", "Script");
    ASSERT_NE(readHolder, nullptr);
    auto* sequencer = readHolder->GetComponent<CinematicSequencer>();
    ASSERT_NE(sequencer, nullptr);
    EXPECT_TRUE(sequencer->actions.empty());
}

// A read that knows some of the queued actions (its caller entered them, as an in-memory copy
// may) keeps those in their order and drops the rest, once every pointer of the tree is fixed.
TEST_F(LevelSavedLevelTest, ASequencerReadKeepsTheActionsThatRestoreInOrderAndDropsTheOthers)
{
    Action kept[2];
    Action lost;
    const std::unique_ptr<Level> saved(Level::CreateDefault("Cinematic"));
    RootObject(*saved, "Script")->AddComponent<CinematicSequencer>()->actions = {&lost, &kept[0], nullptr, &lost,
                                                                                 &kept[1]};
    DataObject tree;
    PointerIdMap ids;
    ASSERT_TRUE(Serializer::serializeLevel(saved.get(), tree, &ids));
    Serializer::writePointerTable(tree, ids);

    read.reset(Level::CreateDefault("Read"));
    OldAddressMap oldAddresses;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::readPointerTable(tree, oldAddresses);
    const ClassData& action = ClassOf(typeid(Action));
    for (Action& known : kept)
        Serializer::registerLoadedObject(&known, ids.Find(&known), &loaded, &action);
    ASSERT_TRUE(Serializer::unserializeLevel(read.get(), tree, &loaded, &slots));
    EXPECT_TRUE(Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots)));

    GameObject* readHolder = Named(*read, "Script");
    ASSERT_NE(readHolder, nullptr);
    auto* sequencer = readHolder->GetComponent<CinematicSequencer>();
    ASSERT_NE(sequencer, nullptr);
    EXPECT_EQ(sequencer->actions, (std::deque<Action*>{&kept[0], &kept[1]}));
}

// [SECTION] The level switch

TEST_F(LevelSavedLevelTest, ALevelSwitchDestroysTheOldScriptBeforeTheNewOneWakesAndMakesItCurrent)
{
    EXPECT_EQ(LevelScript::GetCurrentLevelScript(), nullptr);
    LevelScript* running = Object("Script")->AddComponent<LevelScript>();
    ASSERT_EQ(LevelScript::GetCurrentLevelScript(), running);

    Level* next = Level::CreateDefault("Next");
    RootObject(*next, "NextScript")->AddComponent<LevelScript>()->nextLevel = "Level3";
    ASSERT_TRUE(Serializer::saveLevelToFile(next, "data/levels/Next.vpl"));
    delete next;
    ASSERT_EQ(LevelScript::GetCurrentLevelScript(), running);
    recording.calls.clear();

    LevelManager::LoadLevel("data/levels/Next.vpl");
    ASSERT_EQ(GameEngine::loadState, 2);
    game->Update();
    EXPECT_EQ(GameEngine::loadState, 1);

    LevelScript* current = LevelScript::GetCurrentLevelScript();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->nextLevel, "Level3");
    ASSERT_NE(game->currentLevel, nullptr);
    ASSERT_NE(current->GetGameObject(), nullptr);
    EXPECT_EQ(current->GetGameObject()->GetName(), "NextScript");
    const auto& objects = game->currentLevel->GetRootGameObjectList();
    EXPECT_NE(std::find(objects.begin(), objects.end(), current->GetGameObject()), objects.end());
    // Of the script hooks, the old script's destroy comes first, then the new one's wake.
    std::vector<std::pair<std::size_t, const void*>> scriptCalls;
    for (const recording::SlotCall& call : recording.calls)
        if (call.slot == dllslot::LevelScript_OnDestroy || call.slot == dllslot::LevelScript_Awake)
            scriptCalls.emplace_back(call.slot, call.component);
    const std::vector<std::pair<std::size_t, const void*>> expected = {
        {dllslot::LevelScript_OnDestroy, running}, {dllslot::LevelScript_Awake, current}};
    EXPECT_EQ(scriptCalls, expected);
}
} // namespace
