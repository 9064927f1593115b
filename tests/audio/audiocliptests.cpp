// Audio clips: the registry by upper-cased path, shared sounds, unloading and moving files.

#include "audiofixture.h"

namespace
{
TEST_F(AudioTest, PathsThatDifferInCaseShareOneSoundAndTheLastHolderReleasesIt)
{
    // The fixture has written tone.wav already. Where file names are case-sensitive, the second
    // spelling needs a file of its own, or its load would fail as missing.
    ASSERT_TRUE(TestSounds::WriteTone("data/sounds/Tone.wav", 1.0));
    AudioClip* owner = AssetEngine::Load<AudioClip>("sounds/tone.wav");
    AudioClip* sharer = AssetEngine::Load<AudioClip>("sounds/Tone.wav");
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(sharer, nullptr);
    // AssetEngine's keys keep their case, so there are two assets; the audio registry upper-cases
    // its keys, so both meet on one sound and the first one loaded is the clip that findClip
    // returns.
    ASSERT_NE(owner, sharer);
    EXPECT_EQ(owner->sound, sharer->sound);
    EXPECT_EQ(AudioSystem::findClip("data/sounds/tone.WAV"), owner);

    AudioSource* source = SourceAt(Vec3D(), Prototype("sounds/tone.wav"));
    ASSERT_EQ(source->audioClip, owner);
    FMOD::Channel* channel = source->getChannel();
    ASSERT_TRUE(IsPlaying(channel));
    // The sharer's unload leaves the owner's sound playing.
    AssetEngine::Unload<AudioClip>("sounds/Tone.wav");
    EXPECT_EQ(sharer->sound, nullptr);
    EXPECT_TRUE(IsPlaying(channel));
    EXPECT_NE(owner->sound, nullptr);
    AssetEngine::Unload<AudioClip>("sounds/tone.wav");
    // With the last holder gone the sound is released, and that ends the channel playing it.
    EXPECT_FALSE(IsPlaying(channel));
    EXPECT_EQ(AudioSystem::findClip("DATA/SOUNDS/TONE.WAV"), nullptr);
}

TEST_F(AudioTest, TheOwnersUnloadHandsTheSoundToTheSharer)
{
    ASSERT_TRUE(TestSounds::WriteTone("data/sounds/Tone.wav", 1.0));
    AudioClip* owner = AssetEngine::Load<AudioClip>("sounds/tone.wav");
    AudioClip* sharer = AssetEngine::Load<AudioClip>("sounds/Tone.wav");
    FMOD::Sound* sound = owner->sound;
    AssetEngine::Unload<AudioClip>("sounds/tone.wav");
    EXPECT_EQ(owner->sound, nullptr);
    // The very same sound changes hands instead of being opened again, and the registry entry
    // moves to the sharer with it.
    EXPECT_EQ(sharer->sound, sound);
    EXPECT_EQ(AudioSystem::findClip("data/sounds/tone.wav"), sharer);
    FMOD::Channel* channel = nullptr;
    // Playing it proves that the handle is still live, which equal pointers alone would not show.
    EXPECT_EQ(AudioSystem::fmodInterface.coreSystem->playSound(sharer->sound, nullptr, false, &channel), FMOD_OK);
}

TEST_F(AudioTest, AfterAnUnloadTheFormerUsersHaveNoClipAndNoChannel)
{
    AudioSource* first = SourceAt(Vec3D(), Prototype());
    AudioSource* second = SourceAt(Vec3D(), Prototype(), "Second");
    AudioClip* clip = first->audioClip;
    ASSERT_EQ(clip->users.size(), 2u);
    AssetEngine::Unload<AudioClip>("sounds/tone.wav");
    // The clip can still be read because this Unload keeps the asset object and only drops its
    // contents.
    EXPECT_TRUE(clip->users.empty());
    for (AudioSource* source : {first, second})
    {
        EXPECT_EQ(source->audioClip, nullptr);
        EXPECT_EQ(source->getChannel(), nullptr);
        EXPECT_FALSE(source->isPlaying);
    }
}

TEST_F(AudioTest, AClipMovedToANewFileRebindsItsSourcesStopped)
{
    // Written before the rename, since the clip opens its sound anew from the new path.
    ASSERT_TRUE(TestSounds::WriteTone("data/sounds/moved.wav", 1.0));
    AudioSource* source = SourceAt(Vec3D(), Prototype());
    // Kept aside because the source gets another channel when it plays again.
    FMOD::Channel* channel = source->getChannel();
    AudioClip* clip = source->audioClip;
    AssetEngine::Rename<AudioClip>("sounds/tone.wav", "sounds/moved.wav");
    EXPECT_FALSE(IsPlaying(channel));
    EXPECT_FALSE(source->isPlaying);
    ASSERT_NE(source->audioClip, nullptr);
    EXPECT_EQ(source->audioClip->soundPath, "DATA/SOUNDS/MOVED.WAV");
    EXPECT_EQ(clip->soundPath, "DATA/SOUNDS/MOVED.WAV");
    EXPECT_NE(clip->sound, nullptr);
    // Moving the clip does not restart the source, even though its prototype plays on awake.
    source->play();
    EXPECT_TRUE(IsPlaying(source->getChannel()));
}

TEST_F(AudioTest, AFileTheLayerCannotOpenIsAFailedLoad)
{
    // The file exists, so the load gets past the existence check and fails on the content.
    ScratchFolder::Write("data/sounds/broken.wav", "not a sound");
    EXPECT_EQ(AssetEngine::Load<AudioClip>("sounds/broken.wav"), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_NE(Debug::logList.front()->text.find("sounds/broken.wav"), std::string::npos);
    // popUser of a stranger changes nothing.
    AudioClip* clip = AssetEngine::Load<AudioClip>("sounds/tone.wav");
    AudioSource stranger;
    // Set directly, so the clip's list of users does not know this source.
    stranger.audioClip = clip;
    clip->popUser(&stranger);
    EXPECT_EQ(stranger.audioClip, clip);
    // Cleared before the source goes out of scope, so its destructor does not meet a clip it never
    // joined.
    stranger.audioClip = nullptr;
}
} // namespace
