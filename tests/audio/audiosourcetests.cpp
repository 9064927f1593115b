// Audio sources: defaults, settings, the frame step and copies.

#include "audiofixture.h"
#include "systems/core/reflection/classdata.h"
#include "vesperengines/components/rigidbody3d.h"

#include <cmath>

namespace
{
TEST(AudioSourceDefaultsTest, ANewSourceHasTheDefaultsAndClampsItsSettings)
{
    // Stands alone, outside any level, so it has neither clip nor channel: hence the id -1 and the
    // placeholder text.
    AudioSource source;
    EXPECT_EQ(source.getChannelGroup(), "Master");
    EXPECT_EQ(source.getVolume(), 1.0f);
    EXPECT_EQ(source.getPitch(), 1.0f);
    EXPECT_EQ(source.getPan(), 0.0f);
    EXPECT_EQ(source.getSpatialBlend(), 1.0f);
    EXPECT_EQ(source.minDistance, 0.1f);
    EXPECT_EQ(source.maxDistance, 5.0f);
    EXPECT_TRUE(source.getToLoop());
    EXPECT_TRUE(source.getOnAwake());
    EXPECT_EQ(source.getSoundId(), -1);
    EXPECT_EQ(source.getClip(), "NO SOUND CLIP!");
    // Pan is held within -1 to 1 and spatial blend within 0 to 1. For volume and pitch only the
    // lower bound of 0 is checked here.
    source.setPan(3.0f);
    EXPECT_EQ(source.getPan(), 1.0f);
    source.setPan(-3.0f);
    EXPECT_EQ(source.getPan(), -1.0f);
    source.setVolume(-2.0f);
    EXPECT_EQ(source.getVolume(), 0.0f);
    source.setPitch(-1.0f);
    EXPECT_EQ(source.getPitch(), 0.0f);
    source.setSpatialBlend(1.5f);
    EXPECT_EQ(source.getSpatialBlend(), 1.0f);
    source.setSpatialBlend(-0.5f);
    EXPECT_EQ(source.getSpatialBlend(), 0.0f);
}

TEST_F(AudioTest, ASourceWokenInARunningLevelRegistersAndPlaysOnAwake)
{
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(AudioSystem::fmodInterface.sources.at(source->getId()), source);
    EXPECT_TRUE(source->isPlaying);
    EXPECT_TRUE(IsPlaying(source->getChannel()));
    // Once a clip is bound, this gives the clip's upper-cased registry path and not the spelling
    // in the prototype.
    EXPECT_EQ(source->getClip(), "DATA/SOUNDS/TONE.WAV");
    source->stop();
    EXPECT_FALSE(source->isPlaying);
    EXPECT_FALSE(IsPlaying(source->getChannel()));

    AudioSource quiet = Prototype();
    quiet.playOnAwake = false;
    AudioSource* waiting = SourceAt(Vec3D(), quiet, "Waiting");
    EXPECT_FALSE(waiting->isPlaying);
    // A channel comes into being with the first play, so a source that waits has none, rather than
    // a paused one.
    EXPECT_EQ(waiting->getChannel(), nullptr);
    EXPECT_GT(waiting->getId(), source->getId());
}

TEST_F(AudioTest, ASourceWithoutALoadableClipPlaysNothing)
{
    AudioSource* source = SourceAt(Vec3D(), Prototype("sounds/missing.wav"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->audioClip, nullptr);
    EXPECT_EQ(source->getChannel(), nullptr);
    // The path stays as it was written, so a source whose file is missing does not lose its
    // setting.
    EXPECT_EQ(source->soundPath, "sounds/missing.wav");
}

// With panActive off and full spatial blend the source fades linearly to maxDistance.
TEST_F(AudioTest, TheLinearFadeFollowsTheDistanceToTheListener)
{
    // The volume is 1 - distance / 5, with 5 being the default maxDistance: 4 gives 1 - 0.8 = 0.2,
    // and 7 would give -0.4 and is held at 0. The default minDistance of 0.1 plays no part;
    // counting from there, 2.5 would give about 0.51 and miss the tolerance.
    const struct
    {
        float distance;
        float volume;
    } cases[] = {{0.0f, 1.0f}, {2.5f, 0.5f}, {4.0f, 0.2f}, {5.0f, 0.0f}, {7.0f, 0.0f}};
    AudioSource prototype = Prototype();
    prototype.panActive = false;
    // The fade overwrites the channel's volume instead of scaling this one: at distance 0 the
    // channel is at 1, not 0.3.
    prototype.volume = 0.3f;
    AudioSource* source = SourceAt(Vec3D(), prototype);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        // The tests place no listener, and the distances are measured from the origin.
        source->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(0.0f, c.distance, 0.0f));
        AudioSystem::update();
        EXPECT_NEAR(ChannelVolume(source->getChannel()), c.volume, 2e-3);
    }
    // Below full spatial blend the step only moves the channel: the volume stays as the fade left it.
    source->setSpatialBlend(0.5f);
    // The last case above left the channel at 0. At distance 1 the fade would give 0.8, so reading
    // 0 below shows that it did not run.
    source->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(0.0f, 1.0f, 0.0f));
    AudioSystem::update();
    EXPECT_EQ(ChannelVolume(source->getChannel()), 0.0f);
}

TEST_F(AudioTest, DisablingASourcePausesItsChannelAndEnablingResumesIt)
{
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    source->SetIsEnabled(false);
    EXPECT_TRUE(source->isPause);
    EXPECT_FALSE(source->isPlaying);
    bool paused = false;
    // The channel is held paused, not stopped, so enabling the source can continue on the same
    // one.
    ASSERT_EQ(source->getChannel()->getPaused(&paused), FMOD_OK);
    EXPECT_TRUE(paused);
    // The frame leaves a disabled source alone.
    AudioSystem::update();
    EXPECT_TRUE(source->isPause);
    source->SetIsEnabled(true);
    EXPECT_TRUE(source->isPlaying);
    ASSERT_EQ(source->getChannel()->getPaused(&paused), FMOD_OK);
    EXPECT_FALSE(paused);
}

TEST_F(AudioTest, ACopyHasNoChannelJoinsTheClipAndLeavesTheOriginalRegistered)
{
    AudioSource* original = SourceAt(Vec3D(), Prototype());
    FMOD::Channel* channel = original->getChannel();
    AudioClip* clip = original->audioClip;
    ASSERT_NE(clip, nullptr);
    {
        AudioSource copy(*original);
        EXPECT_EQ(copy.getChannel(), nullptr);
        // The copy shares the original's id without being registered itself. Its destructor must
        // therefore not erase the registry entry under that id just because the ids match.
        EXPECT_EQ(copy.getId(), original->getId());
        // The clip lists its users by address, so the copy has an entry of its own and has to take
        // out exactly that one when it ends.
        EXPECT_EQ(std::count(clip->users.begin(), clip->users.end(), &copy), 1);
    }
    // The copy's end took nothing of the original's.
    EXPECT_EQ(AudioSystem::fmodInterface.sources.at(original->getId()), original);
    EXPECT_EQ(std::count(clip->users.begin(), clip->users.end(), original), 1);
    EXPECT_EQ(clip->users.size(), 1u);
    EXPECT_TRUE(IsPlaying(channel));
}

TEST_F(AudioTest, SettingALoadedClipStoresItsFilePath)
{
    AudioClip* clip = AssetEngine::Load<AudioClip>("sounds/blip.wav");
    ASSERT_NE(clip, nullptr);
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    source->setExistingClip(clip);
    // The stored path is the asset's own, with data/ in front and its case kept, unlike the
    // upper-cased path of the registry.
    EXPECT_EQ(source->soundPath, "data/sounds/blip.wav");
    EXPECT_EQ(source->audioClip, clip);
    source->setExistingClip(nullptr);
    EXPECT_EQ(source->audioClip, nullptr);
    // This source was the clip's only user, so passing null must also have taken it off the clip's
    // list.
    EXPECT_TRUE(clip->users.empty());
}

TEST_F(AudioTest, ChangingTheGroupOfAStoppedSourceOnlyRenamesIt)
{
    AudioSource quiet = Prototype();
    quiet.playOnAwake = false;
    AudioSource* source = SourceAt(Vec3D(), quiet);
    source->setChannelGroup("BGM");
    EXPECT_EQ(source->getChannelGroup(), "BGM");
    // Asked with count, because indexing the map would create the very entry that must not exist
    // yet. The group is made when the source first plays.
    EXPECT_EQ(AudioSystem::fmodInterface.groups.count("BGM"), 0u);
    source->play();
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(source->getChannel()->getChannelGroup(&group), FMOD_OK);
    EXPECT_EQ(group, AudioSystem::fmodInterface.groups["BGM"].group);
}

TEST_F(AudioTest, DumpPrintsTheSourceLines)
{
    AudioSource quiet = Prototype();
    quiet.playOnAwake = false;
    AudioSource* source = SourceAt(Vec3D(), quiet);
    testing::internal::CaptureStdout();
    source->dump();
    const std::string dump = testing::internal::GetCapturedStdout();
    // The dump prints booleans as words, and format flags of std::cout persist, so this keeps
    // later output of the program as it was.
    std::cout << std::noboolalpha;
    // The searched text spans line breaks, so it fixes the order and spacing of neighbouring lines
    // as well as their values.
    EXPECT_NE(dump.find("AudioSource [" + std::to_string(source->getId()) + "]\n| Audio id          = -1\n"),
              std::string::npos);
    EXPECT_NE(dump.find("| Channel group     = Master\n| Volume            = 1\n| Pitch             = 1\n"
                        "| Mute              = false\n"),
              std::string::npos);
}
} // namespace

// An edit finds the object's rigid body again, whose velocity then feeds the Doppler effect.
TEST_F(AudioTest, AnEditFindsTheObjectsRigidBody)
{
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    ASSERT_NE(source, nullptr);
    // The lookup gives a more general type; FindVariable needs the class description.
    const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().LookupType<AudioSource>());
    ASSERT_NE(cls, nullptr);
    const ClassMemberVarData* volume = cls->FindVariable("volume");
    ASSERT_NE(volume, nullptr);
    const ClassMemberVarData* rb = cls->FindVariable("rb");
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->showInEditor);
    EXPECT_TRUE(rb->serialize);
    // Any edited variable triggers the search for the body, so volume serves here although it has
    // nothing to do with it. The object has no body yet, and the result is null.
    source->editorVarCallback(*volume);
    EXPECT_EQ(source->rb, nullptr);

    // Adding the component does not tell the source; rb stays null until the next edit.
    Rigidbody3D* body = static_cast<Rigidbody3D*>(source->GetGameObject()->AddComponent(Rigidbody3D()));
    ASSERT_NE(body, nullptr);
    body->velocity = Vec3D(3.0f, 0.0f, 0.0f);
    source->editorVarCallback(*volume);
    EXPECT_EQ(source->rb, body);
    // Runs a frame step with a moving body attached. Only that the channel goes on playing is
    // checked, not the pitch that results.
    AudioSystem::update();
    EXPECT_TRUE(IsPlaying(source->getChannel()));
}
