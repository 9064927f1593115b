// The motion and dialogue components in level files: what is saved, and that a replay position
// never outlives its own path in a file.

#include "componentfixture.h"
#include "motionplaybackaccess.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace
{
using namespace componenttest;
using Access = MotionPlaybackTestAccess;

class MotionSavedFormTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        std::filesystem::create_directories("data/levels");
    }

    void TearDown() override
    {
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        ComponentTest::TearDown();
    }

    // A level of the name with nothing but its root.
    static Level* NewLevel(const std::string& name)
    {
        auto* level = new Level();
        level->root.SetName(name);
        level->root.AddComponent<Transform>();
        return level;
    }

    static GameObject* NewObject(const std::string& name)
    {
        auto* object = new GameObject();
        object->SetName(name);
        object->AddComponent<Transform>();
        return object;
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScratchFolder folder;
};

TEST_F(MotionSavedFormTest, APlaybackKeepsItsPathInTheLevelButNotItsPosition)
{
    Level* saved = NewLevel("Track");
    GameObject* rig = NewObject("Rig");
    MotionPlayback playback;
    Access::Path(playback) = {PathStep{Vec3D(1.0f, 2.0f, 3.0f), Vec3D(0.0f, 90.0f, 0.0f)},
                              PathStep{Vec3D(4.0f, 5.0f, 6.0f), Vec3D(0.0f, 180.0f, 0.0f)}};
    Access::Iterator(playback) = std::next(Access::Path(playback).begin());
    Access::Loaded(playback) = true;
    Access::Rate(playback) = 30;
    rig->AddComponent(playback);
    saved->GetRootGameObjectList().push_back(rig);
    ASSERT_TRUE(Serializer::saveLevelToFile(saved, "data/levels/Track.vpl"));
    delete saved;

    // A position is an address in memory: nothing of it reaches the file.
    const std::string text = ReadText("data/levels/Track.vpl");
    const std::size_t element = text.find("<pathIterator");
    ASSERT_NE(element, std::string::npos);
    const std::string line = text.substr(element, text.find('\n', element) - element);
    EXPECT_EQ(line.find("value="), std::string::npos) << line;

    Level* read = nullptr;
    ASSERT_TRUE(Serializer::loadLevelFile(read, "data/levels/Track.vpl"));
    ASSERT_NE(read, nullptr);
    auto* readPlayback = read->GetRootGameObjectList().front()->GetComponent<MotionPlayback>();
    ASSERT_NE(readPlayback, nullptr);
    ASSERT_EQ(Access::Path(*readPlayback).size(), 2u);
    EXPECT_EQ(Access::Path(*readPlayback).back().position, Vec3D(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(Access::Rate(*readPlayback), 30);
    EXPECT_TRUE(Access::Loaded(*readPlayback));
    EXPECT_TRUE(PathSteps::IsNone(Access::Iterator(*readPlayback))) << "no step until the wake sets one";
    delete read;

    // The running copy wakes on the first step of its own path.
    LevelManager::LoadLevel("data/levels/Track.vpl");
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* running = GameObject::Find("Rig");
    ASSERT_NE(running, nullptr);
    auto* woken = running->GetComponent<MotionPlayback>();
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(Access::Iterator(*woken), Access::Path(*woken).begin());
}

TEST_F(MotionSavedFormTest, ARecorderAndADialogueZoneComeBackWithTheirSettings)
{
    Level* saved = NewLevel("Talk");
    GameObject* object = NewObject("Speaker");
    MotionRecorder recorder;
    recorder.filenameToSaveTo = "paths/take2.vpp";
    recorder.stepsPerSecond = 30;
    recorder.recordedPath = {PathStep{Vec3D(7.0f, 8.0f, 9.0f), Vec3D()}};
    recorder.pathReplayModeIterator = recorder.recordedPath.begin();
    object->AddComponent(recorder);
    DialogueZone zone;
    zone.sceneFile = "data/dialogue/intro.txt";
    zone.noOfLoops = 3;
    zone.eventString = "Gate Open";
    zone.lineCounter = 2;
    zone.intervalTimer = 4.0f;
    zone.dialogueItems.resize(1);
    zone.dialogueItems[0].text = "Hello";
    object->AddComponent(zone);
    saved->GetRootGameObjectList().push_back(object);
    ASSERT_TRUE(Serializer::saveLevelToFile(saved, "data/levels/Talk.vpl"));
    delete saved;

    Level* read = nullptr;
    ASSERT_TRUE(Serializer::loadLevelFile(read, "data/levels/Talk.vpl"));
    ASSERT_NE(read, nullptr);
    GameObject* speaker = read->GetRootGameObjectList().front();
    auto* readRecorder = speaker->GetComponent<MotionRecorder>();
    auto* readZone = speaker->GetComponent<DialogueZone>();
    ASSERT_TRUE(readRecorder && readZone);
    EXPECT_EQ(readRecorder->filenameToSaveTo, "paths/take2.vpp");
    EXPECT_EQ(readRecorder->stepsPerSecond, 30);
    ASSERT_EQ(readRecorder->recordedPath.size(), 1u);
    EXPECT_TRUE(PathSteps::IsNone(readRecorder->pathReplayModeIterator));
    EXPECT_EQ(readZone->sceneFile, "data/dialogue/intro.txt");
    EXPECT_EQ(readZone->noOfLoops, 3u);
    EXPECT_EQ(readZone->eventString, "Gate Open");
    // Run-time state that is not saved comes back at its default.
    EXPECT_EQ(readZone->lineCounter, 0);
    EXPECT_FLOAT_EQ(readZone->intervalTimer, 0.0f);
    // The lines are hidden but saved.
    ASSERT_EQ(readZone->dialogueItems.size(), 1u);
    EXPECT_EQ(readZone->dialogueItems[0].text, "Hello");
    delete read;
}
} // namespace
