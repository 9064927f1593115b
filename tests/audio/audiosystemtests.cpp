// The audio system's groups, listener placement, registry and the program's hooks.

#include "audiofixture.h"

#include "support/recordingblock.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
// Drives the static AudioSystem through a shared fixture and checks two views of each change: the
// records in fmodInterface (groups, listener, sources) and what the sound layer reports for the
// same group or channel. The two views may differ, so a test often asks both. Changes come in
// through game objects, through AudioSystem calls, or through the game's focus and unload hooks.
// Printed text is compared exactly in places, so capture starts right before the call that prints.
TEST_F(AudioTest, AGroupNamedForTheFirstTimeBecomesAChildOfMasterAndIsFoundAgain)
{
    AudioSystem::setChannelGroupVolume("Quiet", 0.5f);
    // Counting comes before the operator[] lookups, which would themselves insert a missing Quiet
    // and hide the failure.
    ASSERT_EQ(AudioSystem::fmodInterface.groups.count("Quiet"), 1u);
    FMOD::ChannelGroup* quiet = AudioSystem::fmodInterface.groups["Quiet"].group;
    AudioSystem::setChannelGroupVolume("Quiet", 0.25f);
    EXPECT_EQ(AudioSystem::fmodInterface.groups["Quiet"].group, quiet);
    EXPECT_EQ(AudioSystem::fmodInterface.groups["Quiet"].volume, 0.25f);

    // A volume of -3 must end as 0, not as a negative gain, in the local and the actual figure
    // alike.
    AudioSystem::setChannelGroupVolume("Quiet", -3.0f);
    testing::internal::CaptureStdout();
    AudioSystem::dumpGroups();
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find("[Quiet]\n| Local volume    = 0\n| Actual volume   = 0\n"), std::string::npos);
}

// Studio instances play in the layer's master group: the master volume reaches them.
TEST_F(AudioTest, MasterIsTheLayersMasterGroupWhereStudioInstancesPlay)
{
    FMOD::ChannelGroup* layerMaster = nullptr;
    ASSERT_EQ(AudioSystem::fmodInterface.coreSystem->getMasterChannelGroup(&layerMaster), FMOD_OK);
    EXPECT_EQ(AudioSystem::fmodInterface.groups.at("Master").group, layerMaster);
    AudioSystem::setMasterVolume(-1.0f);
    float volume = 1.0f;
    ASSERT_EQ(layerMaster->getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 0.0f);
    // The record still says 1 while the layer's group is at 0: setMasterVolume reaches the layer
    // without writing the map entry, so neither value can stand in for the other.
    EXPECT_EQ(AudioSystem::fmodInterface.groups.at("Master").volume, 1.0f);
}

// The live-update and profiling flags of the start-up open no port.
TEST_F(AudioTest, TheAudioSystemListensOnNoSocket)
{
    int sockets = 0;
    // Linux lists each open descriptor of the process here as a symbolic link, and a socket's link
    // reads like socket:[4711].
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // A descriptor may be gone by the time its link is read. With an error code the call
        // returns an empty path instead of throwing, and an empty path counts as no socket.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        sockets += target.rfind("socket:", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(sockets, 0);
}

TEST_F(AudioTest, ABankRecordLoadsNothingAndPrintsItsUsers)
{
    AudioBank bank;
    EXPECT_FALSE(bank.OnLoad());
    AudioSource* source = SourceAt(Vec3D(), Prototype(), "Banked");
    // Capture begins after the source exists, so nothing printed while making it disturbs the
    // exact comparison.
    testing::internal::CaptureStdout();
    bank.pushUser(source);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Attaching [] to [Banked]\n");
    bank.popUser(source);
    EXPECT_EQ(bank.users.size(), 1u);
}

TEST_F(AudioTest, WithoutAListenerEveryFramePlacesListenerZeroAtTheOrigin)
{
    // A position away from the origin gives update something to overwrite; without it the zeros
    // below would prove nothing.
    AudioSystem::setListenerPosition(FMOD_VECTOR{3.0f, 4.0f, 5.0f}, 0);
    AudioSystem::update();
    // Starts at non-zero values so that a read that fills in nothing cannot pass for the origin.
    FMOD_VECTOR position{1.0f, 1.0f, 1.0f};
    AudioSystem::fmodInterface.coreSystem->get3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
}

TEST_F(AudioTest, TheListenerFollowsItsObjectFacingForwardWithTheDownVectorAsUp)
{
    GameObject* ears = GameObject::InstantiateEmpty("Ears");
    ears->GetTransform()->SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    testing::internal::CaptureStdout();
    ASSERT_NE(ears->AddComponent<AudioListener>(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Registering audio listener on [Ears]\n");
    AudioSystem::update();
    FMOD_VECTOR position{}, forward{}, up{};
    AudioSystem::fmodInterface.coreSystem->get3DListenerAttributes(0, &position, nullptr, &forward, &up);
    EXPECT_EQ(position.z, 3.0f);
    // The object is moved but not rotated, so forward is -z, and the vector handed over as up is
    // -y.
    EXPECT_NEAR(forward.z, -1.0f, 1e-6);
    EXPECT_NEAR(up.y, -1.0f, 1e-6);
}

TEST_F(AudioTest, OnlyOneListenerWakesAndOnlyTheRegisteredOneLeaves)
{
    // Woken while no game runs: in the level, but not registered.
    GameEngine::loadState = 0;
    GameObject* idle = GameObject::InstantiateEmpty("Idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(idle->AddComponent<AudioListener>(), nullptr);
    GameEngine::loadState = 1;
    EXPECT_EQ(AudioSystem::fmodInterface.listener, nullptr);

    GameObject* first = GameObject::InstantiateEmpty("First");
    AudioListener* live = first->AddComponent<AudioListener>();
    ASSERT_EQ(AudioSystem::fmodInterface.listener, live);
    GameObject* second = GameObject::InstantiateEmpty("Second");
    // The slot is taken by the first listener, so the second one is refused: AddComponent returns
    // null and the reason goes to the log.
    EXPECT_EQ(second->AddComponent<AudioListener>(), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->text, "No multiple Audio Listeners!");

    // Destroying the listener that never registered keeps the live one.
    Destroy(idle);
    EXPECT_EQ(AudioSystem::fmodInterface.listener, live);
    // Count and pointer must agree: one registered listener, count 1, although another listener
    // component has just been destroyed.
    EXPECT_EQ(AudioListener::listeners, 1);

    // The registered one leaves, and a new one may wake in the same level.
    Destroy(first);
    EXPECT_EQ(AudioSystem::fmodInterface.listener, nullptr);
    EXPECT_EQ(AudioListener::listeners, 0);
    // The object refused earlier can now take a listener, so the failed attempt left nothing
    // behind that blocks it.
    EXPECT_NE(second->AddComponent<AudioListener>(), nullptr);
    EXPECT_EQ(AudioListener::listeners, 1);
}

TEST_F(AudioTest, UnloadingTheLevelsStopsEverySourceAndTheLoopsOfDestroyedOnes)
{
    AudioSource* kept = SourceAt(Vec3D(), Prototype());
    AudioSource* destroyed = SourceAt(Vec3D(), Prototype(), "Doomed");
    ASSERT_TRUE(IsPlaying(kept->getChannel()));
    // The handle is copied out now because the source may not be touched once its object is
    // destroyed.
    FMOD::Channel* orphan = destroyed->getChannel();
    ASSERT_TRUE(IsPlaying(orphan));
    Destroy(destroyed->GetGameObject());
    EXPECT_EQ(AudioSystem::fmodInterface.sources.size(), 1u);
    // A destroyed source's channel plays on until all channels stop.
    EXPECT_TRUE(IsPlaying(orphan));
    // Saved for the same reason: unloading ends the source, while the bare handle can still be
    // asked afterwards.
    FMOD::Channel* keptChannel = kept->getChannel();
    game->UnloadAll();
    EXPECT_FALSE(IsPlaying(keptChannel));
    EXPECT_FALSE(IsPlaying(orphan));
    EXPECT_TRUE(AudioSystem::fmodInterface.sources.empty());
}

TEST_F(AudioTest, AGroupListsEachSourceOnceAndAMovedSourceIsNoLongerStoppedWithIt)
{
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    // Playing twice and assigning the group twice try to produce duplicate member entries.
    source->play();
    source->play();
    source->setChannelGroup("SFX");
    source->setChannelGroup("SFX");
    // Members are source ids. The lookup by operator[] creates an absent group, which then simply
    // counts 0.
    const auto count = [](const std::string& group, std::int32_t id) {
        const auto& members = AudioSystem::fmodInterface.groups[group].members;
        return std::count(members.begin(), members.end(), id);
    };
    EXPECT_EQ(count("SFX", source->getId()), 1);
    EXPECT_EQ(count("Master", source->getId()), 0);
    // This stop goes by the member list, so the moved source keeps both its flag and its channel.
    // The layer's own ChannelGroup stop differs: it also ends the channels of groups below.
    AudioSystem::stopChannelGroup("Master");
    EXPECT_TRUE(source->isPlaying);
    EXPECT_TRUE(IsPlaying(source->getChannel()));
    AudioSystem::stopChannelGroup("SFX");
    EXPECT_FALSE(source->isPlaying);
    EXPECT_FALSE(IsPlaying(source->getChannel()));
}

TEST_F(AudioTest, AFocusRoundTripRestartsTheLoopsThatPlayedAndOnlyThose)
{
    AudioSource* playing = SourceAt(Vec3D(), Prototype(), "Playing");
    AudioSource* stopped = SourceAt(Vec3D(), Prototype(), "Stopped");
    AudioSource* oneShot = SourceAt(Vec3D(), Prototype("sounds/tone.wav", false), "Once");
    // Stopped before focus is lost, so regaining focus has nothing to restart here.
    stopped->stop();
    FMOD::Channel* oneShotChannel = oneShot->getChannel();
    game->OnFocusLost();
    EXPECT_FALSE(IsPlaying(playing->getChannel()));
    EXPECT_FALSE(playing->isPlaying);
    // A one-shot goes on (paused by its component's disabling, not stopped).
    EXPECT_TRUE(IsPlaying(oneShotChannel));
    game->OnFocusGained();
    EXPECT_TRUE(playing->isPlaying);
    EXPECT_TRUE(IsPlaying(playing->getChannel()));
    EXPECT_FALSE(IsPlaying(stopped->getChannel()));
    bool paused = true;
    // Playing alone is not enough, because a paused channel also counts as playing; the restarted
    // loop must be audible.
    ASSERT_EQ(playing->getChannel()->getPaused(&paused), FMOD_OK);
    EXPECT_FALSE(paused);
}

// The level's music goes quiet with the channels: the controller's static hears the pause and the
// resume with the flag alone, though no controller is in the level.
TEST_F(AudioTest, LosingAndRegainingFocusTellTheControllersStaticTrueThenFalse)
{
    recording::RecordingBlock recording;
    recording.Bind();
    SourceAt(Vec3D(), Prototype(), "Playing");
    game->OnFocusLost();
    game->OnFocusGained();
    std::vector<bool> paused;
    for (const recording::SlotCall& call : recording.calls)
    {
        // The block records other calls too; only this slot matters here.
        if (call.slot != dllslot::AudioController_SetAudioInstancedPaused)
            continue;
        // A null component marks the call as one on the static, not on an instance.
        EXPECT_EQ(call.component, nullptr);
        ASSERT_EQ(call.arguments.size(), 1u);
        paused.push_back(call.Argument<bool>(0));
    }
    // The exact list also rules out repeated calls: one per focus change, pause first.
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST_F(AudioTest, HelpersConvertDecibelsAndVectors)
{
    // The scale is 20 dB per factor of ten: 10 to the power of -6.0206 / 20 is about 0.5, and the
    // next line goes back.
    EXPECT_NEAR(AudioSystem::dbToVolume(-6.0206f), 0.5f, 1e-4);
    EXPECT_NEAR(AudioSystem::volumeToDb(0.5f), -6.0206f, 1e-3);
    const FMOD_VECTOR v = AudioSystem::vectorToFmod(Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v.z, 3.0f);
    testing::internal::CaptureStdout();
    AudioSystem::validate(FMOD_OK);
    AudioSystem::validate(FMOD_ERR_EVENT_NOTFOUND);
    // The capture spans both calls, so the exact match also shows that FMOD_OK prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FMOD ERROR : 4\n");
}
} // namespace
