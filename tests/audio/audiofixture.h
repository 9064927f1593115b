/*
 * Gives a test its own running level and two tone files, and hands out sources and channel probes.
 * SourceAt adds a configured prototype to a new object, which wakes the source in the level; the
 * static helpers then ask its FMOD channel for its state. AudioSystem outlives the test, so
 * TearDown puts its volumes back once the level is gone.
 */
#pragma once

// A running level for the audio tests: the engine's registry, a game engine whose load state is
// running, a scratch folder with sounds below data/, and the program's own audio system on
// OpenAL Soft's null output.

#include "support/runninggame.h"
#include "support/scratchfolder.h"
#include "support/soundfiles.h"
#include "systems/audio/audioclip.h"
#include "systems/audio/audiolistener.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

class AudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::logList.clear();
        Debug::logIDList.clear();
        // The core system has to be running before any test starts; without it the rest of the
        // setup is pointless, so this stops at once.
        ASSERT_NE(AudioSystem::fmodInterface.coreSystem, nullptr);
        running.emplace();
        game = running->game.get();
        level = running->level;
        ASSERT_TRUE(TestSounds::WriteTone("data/sounds/tone.wav", 1.0));
        ASSERT_TRUE(TestSounds::WriteTone("data/sounds/blip.wav", 0.05));
    }

    void TearDown() override
    {
        running.reset();
        // Points into running, which has just been destroyed.
        game = nullptr;
        AudioSystem::setMasterVolume(1.0f);
        for (const char* group : {"Master", "SFX", "BGM", "Voice"})
            AudioSystem::setChannelGroupVolume(group, 1.0f);
    }

    // An object of the running level at position with a source built from prototype.
    AudioSource* SourceAt(const Vec3D& position, const AudioSource& prototype, const std::string& name = "Speaker")
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(position);
        return static_cast<AudioSource*>(object->AddComponent(prototype));
    }

    static AudioSource Prototype(const std::string& path = "sounds/tone.wav", bool loop = true)
    {
        AudioSource prototype;
        prototype.soundPath = path;
        prototype.loop = loop;
        return prototype;
    }

    // A null channel counts as not playing, and so does a handle that FMOD answers with an error
    // because its sound has ended.
    static bool IsPlaying(FMOD::Channel* channel)
    {
        bool playing = false;
        return channel && channel->isPlaying(&playing) == FMOD_OK && playing;
    }

    static float ChannelVolume(FMOD::Channel* channel)
    {
        // No real channel volume is negative, so a null channel cannot match an expected value by
        // chance.
        float volume = -1.0f;
        if (channel)
            channel->getVolume(&volume);
        return volume;
    }

    void Destroy(GameObject* object)
    {
        GameObject::Destroy(object);
        // Destroy only queues the object; this carries the deletion out now instead of later in a
        // frame.
        game->DestroyQueuedObjects();
    }

    // Declared before running, so it is built first and destroyed last, and the files are there
    // for the level's whole life.
    ScratchFolder folder;
    std::optional<RunningGame> running;
    GameEngine* game = nullptr;
    Level* level = nullptr;
};
