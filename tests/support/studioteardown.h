#pragma once

// What a test's Studio events leave behind, taken down so the next test starts without them.

#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"

#include <gtest/gtest.h>

// Stops and forgets every instance and event record, empties the event cache, unloads the two
// banks the test loaded (either may be null) and puts the group volumes back at 1.
inline void TakeDownStudio(FMOD::Studio::Bank* master, FMOD::Studio::Bank* names)
{
    testing::internal::CaptureStdout();
    AudioStudio::unload(false);
    testing::internal::GetCapturedStdout();
    AudioStudio::audioEvents.clear();
    AudioStudio::parkedInstances.clear();
    AudioSystem::fmodInterface.eventCache.clear();
    if (master)
        master->unload();
    if (names)
        names->unload();
    AudioSystem::sfxVolume = 1.0f;
    AudioSystem::bgmVolume = 1.0f;
}
