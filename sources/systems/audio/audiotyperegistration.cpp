/*
 * Describes the audio classes to the reflection system, so that their data and functions can be
 * found by name. Each function handles one class: it opens a registration on the run it is given
 * and chains the base class, the data and the functions onto it. The quoted names are separate
 * from the C++ identifiers: renaming a member breaks the build here, while the quoted name changes
 * only when it is edited. Marks such as Private, Hidden and NotSaved are attached to single
 * entries and combined with a bitwise or.
 */
#include "systems/audio/audiotyperegistration.h"

#include "systems/audio/audiobank.h"
#include "systems/audio/audioclip.h"
#include "systems/audio/audiolistener.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/audio/fmodlayer.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"

// These two types come from the sound interface and not from an engine class with a registration
// of its own, so they are given their names here, outside any namespace.
VESPER_ENUM_NAME(FMOD_STUDIO_STOP_MODE);
VESPER_CLASS_NAME(FMOD::Studio::EventInstance);

using namespace RegistrationMarks;

// Lists Asset as the base, so what is registered for Asset does not have to be repeated here.
void AudioTypeRegistration::RegisterAudioBank(RegistrationRun& run)
{
    // Functions are passed as template arguments, so each is bound at compile time. Adding an
    // overload to a listed method would make its address ambiguous here.
    RegisterClass<AudioBank>(run)
        .Base<Asset>()
        .Variable(&AudioBank::bankPath, "bankPath")
        .Variable(&AudioBank::users, "users")
        .Function<&AudioBank::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&AudioBank::OnLoad>("OnLoad")
        .Function<&AudioBank::OnUnload>("OnUnload")
        .Function<&AudioBank::popUser>("popUser")
        .Function<&AudioBank::pushUser>("pushUser");
}

// Has the same shape as the bank registration. soundPath is the key under which AudioSystem shares
// loaded sounds, so a changed value points the clip at another entry.
void AudioTypeRegistration::RegisterAudioClip(RegistrationRun& run)
{
    RegisterClass<AudioClip>(run)
        .Base<Asset>()
        .Variable(&AudioClip::soundPath, "soundPath")
        .Variable(&AudioClip::users, "users")
        .Function<&AudioClip::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&AudioClip::OnLoad>("OnLoad")
        .Function<&AudioClip::OnUnload>("OnUnload")
        .Function<&AudioClip::popUser>("popUser")
        .Function<&AudioClip::pushUser>("pushUser");
}

// Names no base and no data: an event is known to reflection by its functions alone.
void AudioTypeRegistration::RegisterAudioEvent(RegistrationRun& run)
{
    RegisterClass<AudioEvent>(run)
        .Function<&AudioEvent::getEventPath>("getEventPath")
        .Function<&AudioEvent::createInstance>("createInstance");
}

// The one data entry is marked Private, while the functions carry no mark. No base is named, so
// this list is all that is registered for the class here.
void AudioTypeRegistration::RegisterAudioInstance(RegistrationRun& run)
{
    RegisterClass<AudioInstance>(run)
        .Variable(&AudioInstance::channelGroup, "channelGroup", Private)
        .Function<&AudioInstance::setParameterValue>("setParameterValue")
        .Function<&AudioInstance::getParameterValue>("getParameterValue")
        .Function<&AudioInstance::isPaused>("isPaused")
        .Function<&AudioInstance::setPaused>("setPaused")
        .Function<&AudioInstance::start>("start")
        .Function<&AudioInstance::stop>("stop")
        .Function<&AudioInstance::getInstance>("getInstance")
        .Function<&AudioInstance::getId>("getId")
        .Function<&AudioInstance::getPlaybackState>("getPlaybackState")
        .Function<&AudioInstance::getVolume>("getVolume")
        .Function<&AudioInstance::getFinalVolume>("getFinalVolume")
        .Function<&AudioInstance::setVolume>("setVolume")
        .Function<&AudioInstance::set3DAttributes>("set3DAttributes")
        .Function<&AudioInstance::setChannelGroup>("setChannelGroup")
        .Function<&AudioInstance::setTimelinePosition>("setTimelinePosition")
        .Function<&AudioInstance::triggerCue>("triggerCue")
        .Function<&AudioInstance::registerGameObject>("registerGameObject");
}

// The listeners member is static, so it goes in through StaticData with a plain pointer; Variable
// takes a pointer to a member of an object.
void AudioTypeRegistration::RegisterAudioListener(RegistrationRun& run)
{
    RegisterClass<AudioListener>(run)
        .Base<Component>()
        .StaticData(&AudioListener::listeners, "listeners")
        .Function<&AudioListener::VirtualOnAwake>("VirtualOnAwake")
        .Function<&AudioListener::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&AudioListener::update>("update");
}

// Splits the fields by their marks. Settings such as volume, loop and the distances carry none,
// while the playback flags isPause, isPlaying and hasEnded are Hidden.
void AudioTypeRegistration::RegisterAudioSource(RegistrationRun& run)
{
    // audioClip is marked NotSaved, while soundPath next to it is only Hidden. Removing or
    // swapping these marks would change which of the two is kept. Variables name the fields
    // themselves and not their setters, and AudioSystem reads volume, pan and loop straight from
    // those fields. update and setValues are marked Private although AudioSystem calls them.
    RegisterClass<AudioSource>(run)
        .Base<Component>()
        .Variable(&AudioSource::rb, "rb", Private | Hidden)
        .Variable(&AudioSource::audioClip, "audioClip", NotSaved)
        .Variable(&AudioSource::soundPath, "soundPath", Hidden)
        .Variable(&AudioSource::channelGroup, "channelGroup")
        .Variable(&AudioSource::volume, "volume")
        .Variable(&AudioSource::pitch, "pitch")
        .Variable(&AudioSource::mute, "mute")
        .Variable(&AudioSource::pan, "pan")
        .Variable(&AudioSource::spatialBlend, "spatialBlend")
        .Variable(&AudioSource::panActive, "panActive")
        .Variable(&AudioSource::playOnAwake, "playOnAwake")
        .Variable(&AudioSource::isPause, "isPause", Hidden)
        .Variable(&AudioSource::isPlaying, "isPlaying", Hidden)
        .Variable(&AudioSource::hasEnded, "hasEnded", Hidden)
        .Variable(&AudioSource::loop, "loop")
        .Variable(&AudioSource::minDistance, "minDistance")
        .Variable(&AudioSource::maxDistance, "maxDistance")
        .Function<&AudioSource::update>("update", Private)
        .Function<&AudioSource::setValues>("setValues", Private)
        .Function<&AudioSource::VirtualOnAwake>("VirtualOnAwake")
        .Function<&AudioSource::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&AudioSource::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&AudioSource::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&AudioSource::setClip>("setClip")
        .Function<&AudioSource::setExistingClip>("setExistingClip")
        .Function<&AudioSource::setVolume>("setVolume")
        .Function<&AudioSource::overrideVolume>("overrideVolume")
        .Function<&AudioSource::overridePlay>("overridePlay")
        .Function<&AudioSource::setMute>("setMute")
        .Function<&AudioSource::setPitch>("setPitch")
        .Function<&AudioSource::setOnAwake>("setOnAwake")
        .Function<&AudioSource::setPan>("setPan")
        .Function<&AudioSource::setSpatialBlend>("setSpatialBlend")
        .Function<&AudioSource::setChannelGroup>("setChannelGroup")
        .Function<&AudioSource::setMinRolloffDistance>("setMinRolloffDistance")
        .Function<&AudioSource::setMaxRolloffDistance>("setMaxRolloffDistance")
        .Function<&AudioSource::setRolloffDistance>("setRolloffDistance")
        .Function<&AudioSource::getVolume>("getVolume")
        .Function<&AudioSource::getPitch>("getPitch")
        .Function<&AudioSource::getOnAwake>("getOnAwake")
        .Function<&AudioSource::getPan>("getPan")
        .Function<&AudioSource::getSpatialBlend>("getSpatialBlend")
        .Function<&AudioSource::getToLoop>("getToLoop")
        .Function<&AudioSource::toLoop>("toLoop")
        .Function<&AudioSource::play>("play")
        .Function<&AudioSource::pause>("pause")
        .Function<&AudioSource::resume>("resume")
        .Function<&AudioSource::stop>("stop")
        .Function<&AudioSource::dump>("dump")
        .Function<&AudioSource::resetState>("resetState")
        .Function<&AudioSource::getId>("getId")
        .Function<&AudioSource::getSoundId>("getSoundId");
}

// The registered data and functions are all static, so they can be reached without an object.
void AudioTypeRegistration::RegisterAudioStudio(RegistrationRun& run)
{
    // Static functions are passed as ordinary arguments, not as template arguments like the member
    // functions above.
    RegisterClass<AudioStudio>(run)
        .Base<PrimoraClass>()
        .StaticData(&AudioStudio::audioEvents, "audioEvents")
        .StaticData(&AudioStudio::mB, "mB")
        .StaticData(&AudioStudio::mBS, "mBS")
        .StaticFunction(&AudioStudio::loadBank, "loadBank")
        .StaticFunction(&AudioStudio::initialize, "initialize")
        .StaticFunction(&AudioStudio::unload, "unload")
        .StaticFunction(&AudioStudio::getEvent, "getEvent")
        .StaticFunction(&AudioStudio::playEvent, "playEvent");
}
