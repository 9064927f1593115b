/*
 * Runs the game's sound on top of FMOD: it brings the Studio and core systems up and down, steps
 * the sources and the listener each frame, and keeps the records that tie sources, groups, clips
 * and cached events together. These records sit in the shared fmodInterface, where a source is
 * known by an integer id and groups list their members by that id. startUp has to come first,
 * because a group record asks the core system for its group only once, when the record is made.
 * Playing goes from an AudioSource through its group record to a core channel that is set up while
 * paused. Clips with the same path, whatever its case, share one loaded sound.
 */
#include "systems/audio/audiosystem.h"

#include "systems/audio/audioclip.h"
#include "systems/audio/audiolistener.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/audio/fmodlayer.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>

float AudioSystem::masterVolume = 1.0f;
float AudioSystem::sfxVolume = 1.0f;
float AudioSystem::bgmVolume = 1.0f;
float AudioSystem::voiceVolume = 1.0f;

// Upper-cases the path so that spellings differing only in case share one entry: "Sfx/Hit.wav" and
// "sfx/hit.WAV" both become "SFX/HIT.WAV". Slashes are left as they are, so two ways of writing a
// separator still give two keys.
std::string AudioKey(std::string path)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : path)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

// [SECTION] Start-up and shut-down

void AudioSystem::startUp()
{
    FmodInterface& audio = fmodInterface;
    // validate prints an error and goes on, so it is the null tests below that stop a failed start
    // from being used. The game then runs without sound.
    validate(FMOD::Studio::System::create(&audio.studioSystem, FMOD_VERSION));
    if (audio.studioSystem)
    {
        validate(audio.studioSystem->initialize(128, FMOD_STUDIO_INIT_LIVEUPDATE, FMOD_INIT_PROFILE_ENABLE, nullptr));
        validate(audio.studioSystem->getLowLevelSystem(&audio.coreSystem));
    }
    // Has to follow getLowLevelSystem: groupRecord fetches the core group only when it first makes
    // a record, so a Master record made earlier would keep a null group.
    groupRecord("Master");
    if (audio.coreSystem)
    {
        audio.coreSystem->set3DSettings(1.0f, 1.0f, 1.0f);
        audio.coreSystem->setGeometrySettings(1000.0f);
    }
    AudioStudio::initialize();
}

// Takes things down from the outside in: the studio's own data, then what the system has loaded,
// then the system itself. Resetting the record at the end drops the cached handles, which mean
// nothing once the system is released.
void AudioSystem::shutDown()
{
    FmodInterface& audio = fmodInterface;
    if (!audio.studioSystem)
        return;
    AudioStudio::unload(true);
    validate(audio.studioSystem->unloadAll());
    validate(audio.studioSystem->release());
    audio = FmodInterface();
}

// [SECTION] The frame

bool AudioSystem::isObjectActive(const GameObject* object)
{
    if (!object || !object->GetIsActive())
        return false;
    const GameObject* parent = object->GetParent();
    // An object that is its own parent has nothing above it, so its own flag settles the matter.
    // For others the parent answers for the rest of the chain.
    return parent == object || parent->GetActiveInHierachy();
}

void AudioSystem::update()
{
    FmodInterface& audio = fmodInterface;
    // Walks a copy of the map because a source's update may register or remove sources. The count
    // test comes first, so a source removed during the walk is skipped before its pointer is used;
    // one added during the walk waits for the next frame.
    for (auto& [id, source] : std::map<std::int32_t, AudioSource*>(audio.sources))
        if (audio.sources.count(id) && source->IsEnabled() && isObjectActive(source->GetGameObject()))
            source->update();
    // Without a listener the ears are put at the origin. The null arguments leave velocity and
    // orientation as they were.
    if (!audio.listener)
    {
        const FMOD_VECTOR origin{0.0f, 0.0f, 0.0f};
        if (audio.coreSystem)
            audio.coreSystem->set3DListenerAttributes(0, &origin, nullptr, nullptr, nullptr);
    }
    else if (audio.listener->IsEnabled() && audio.listener->GetGameObject() &&
             audio.listener->GetGameObject()->GetIsActive())
        audio.listener->update();
    // Comes last, so that the positions and values set above are in place when the Studio system
    // takes its step.
    if (audio.studioSystem)
        validate(audio.studioSystem->update());
}

// [SECTION] Registry

void AudioSystem::insertAudioSource(AudioSource* source)
{
    // Ids are handed out in rising order. The counter starts over when shutDown resets the record.
    source->id = fmodInterface.nextSourceId++;
    fmodInterface.sources[source->id] = source;
}

// Compares the pointer as well as the id, because ids can be handed out again after shutDown: a
// source left from before must not remove a newer one with its number.
void AudioSystem::removeAudioSource(AudioSource* source)
{
    auto found = fmodInterface.sources.find(source->id);
    if (found == fmodInterface.sources.end() || found->second != source)
        return;
    fmodInterface.sources.erase(found);
    // The id is taken out of each group, as the source may have been added to more than one.
    for (auto& [name, group] : fmodInterface.groups)
        group.members.remove(source->id);
    fmodInterface.pausedLoops.erase(source->id);
    // A sound still playing outlives its component. Its channel is kept in orphanChannels, which
    // is how stopAllChannels can still reach it.
    bool playing = false;
    if (source->channel && source->channel->isPlaying(&playing) == FMOD_OK && playing)
        fmodInterface.orphanChannels.push_back(source->channel);
}

void AudioSystem::insertAudioListener(AudioListener* listener)
{
    const GameObject* object = listener->GetGameObject();
    std::cout << "Registering audio listener on [" << (object ? object->GetName() : std::string()) << "]" << std::endl;
    // There is one slot, so the listener registered last is the one that is heard from.
    fmodInterface.listener = listener;
}

void AudioSystem::removeAudioListener()
{
    fmodInterface.listener = nullptr;
}

// [SECTION] Groups

AudioGroup& AudioSystem::groupRecord(const std::string& name)
{
    // Finds the record for a name or makes it on first use, so callers always get a record, though
    // its group stays null when there is no core system.
    auto found = fmodInterface.groups.find(name);
    if (found != fmodInterface.groups.end())
        return found->second;
    // This reference is held across the nested call for "Master", which may insert another record,
    // so the container must be one that does not move its elements on insertion.
    AudioGroup& record = fmodInterface.groups[name];
    // "Master" is the layer's own master group, so Studio instances, which play there, follow
    // the master volume and the editor's mute too.
    if (fmodInterface.coreSystem && name == "Master")
        fmodInterface.coreSystem->getMasterChannelGroup(&record.group);
    else if (fmodInterface.coreSystem)
        fmodInterface.coreSystem->createChannelGroup(name.c_str(), &record.group);
    // Hangs the group below Master so that the master volume, mute and pause reach it. The nested
    // call goes one level deep, since "Master" itself skips this branch.
    if (name != "Master")
    {
        AudioGroup& master = groupRecord("Master");
        if (master.group && record.group)
            master.group->addGroup(record.group, true, nullptr);
    }
    return record;
}

// Joins the source to the group it names now and moves its live channel there. The id is added
// once however often this runs, but it is not taken out of a former group: popChannelGroup does
// that.
void AudioSystem::pushChannelGroup(AudioSource* source)
{
    AudioGroup& record = groupRecord(source->channelGroup);
    // A null group is accepted by the layer and means the master group.
    if (source->channel)
        source->channel->setChannelGroup(record.group);
    if (std::find(record.members.begin(), record.members.end(), source->id) == record.members.end())
        record.members.push_back(source->id);
    // Negative volumes are raised to 0 in the source itself, so later reads see the same value as
    // the channel.
    source->volume = std::max(source->volume, 0.0f);
    if (source->channel)
        source->channel->setVolume(source->volume);
}

// Looks the group up by the source's current name, so it has to run before channelGroup is
// changed. Removing an id that is not listed does nothing.
void AudioSystem::popChannelGroup(AudioSource* source)
{
    groupRecord(source->channelGroup).members.remove(source->id);
}

void AudioSystem::playEmitterSound(AudioSource* source)
{
    if (!source->audioClip || !source->audioClip->sound || !fmodInterface.coreSystem)
        return;
    AudioGroup& record = groupRecord(source->channelGroup);
    // Cleared first, so that a failed playSound leaves the source with no channel instead of one
    // from an earlier play.
    source->channel = nullptr;
    // Starts paused, so that position, mode and volume are set before the first sample can be
    // heard.
    fmodInterface.coreSystem->playSound(source->audioClip->sound, record.group, true, &source->channel);
    if (FMOD::Channel* channel = source->channel)
    {
        const FMOD_VECTOR position = vectorToFmod(source->GetGameObject() && source->GetGameObject()->GetTransform()
                                                      ? source->GetGameObject()->GetTransform()->GetWorldPosition()
                                                      : Vec3D());
        validate(channel->set3DAttributes(&position, nullptr, nullptr));
        // The loop flag replaces FMOD_LOOP_OFF: the two together would leave the channel unlooped.
        validate(channel->setMode((source->loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF) | FMOD_CREATECOMPRESSEDSAMPLE |
                                  FMOD_3D_LINEARROLLOFF));
        validate(channel->setVolume(source->volume));
        validate(channel->setPaused(false));
        // A count of -1 repeats without end and 0 plays once.
        validate(channel->setLoopCount(source->loop ? -1 : 0));
        validate(channel->setPan(source->pan));
        // Playing into a paused group lifts the pause for the whole group, so its other channels
        // go on too.
        if (record.group)
            validate(record.group->setPaused(false));
    }
    source->setValues();
    if (std::find(record.members.begin(), record.members.end(), source->id) == record.members.end())
        record.members.push_back(source->id);
}

void AudioSystem::stopChannelGroup(const std::string& name)
{
    // Ids whose source is gone are skipped. The members stay listed and keep their channel
    // pointers, unlike in stopAllChannels.
    for (std::int32_t id : std::list<std::int32_t>(groupRecord(name).members))
    {
        auto found = fmodInterface.sources.find(id);
        if (found == fmodInterface.sources.end())
            continue;
        AudioSource* source = found->second;
        source->isPause = false;
        source->isPlaying = false;
        if (source->channel)
            source->channel->stop();
    }
}

void AudioSystem::setChannelGroupVolume(const std::string& name, float volume)
{
    AudioGroup& record = groupRecord(name);
    // The record keeps the clamped volume even when the layer has no group to apply it to.
    record.volume = std::max(volume, 0.0f);
    if (record.group)
        record.group->setVolume(record.volume);
}

void AudioSystem::setMasterVolume(float volume)
{
    AudioGroup& record = groupRecord("Master");
    if (record.group)
        record.group->setVolume(std::max(volume, 0.0f));
}

// Prints the volume kept in the record beside the one the layer's group holds. Both are the
// group's own value, not the product with the groups above it.
void AudioSystem::dumpGroups()
{
    for (auto& [name, record] : fmodInterface.groups)
    {
        float actual = 0.0f;
        if (record.group)
            record.group->getVolume(&actual);
        std::cout << "[" << name << "]" << std::endl;
        std::cout << "| Local volume    = " << record.volume << std::endl;
        std::cout << "| Actual volume   = " << actual << std::endl;
    }
}

// [SECTION] All channels

void AudioSystem::stopAllChannels()
{
    for (auto& [id, source] : fmodInterface.sources)
    {
        if (source->channel)
            source->channel->stop();
        source->isPause = false;
        source->isPlaying = false;
        source->hasEnded = false;
        // The pointer is dropped along with the sound, so the source counts as having no channel
        // until it plays again.
        source->channel = nullptr;
    }
    // Orphans belong to no registered source, so the loop above cannot reach them.
    for (FMOD::Channel* channel : fmodInterface.orphanChannels)
        channel->stop();
    fmodInterface.orphanChannels.clear();
    // Forgetting the noted loops keeps a later resumeAllChannels from restarting what was stopped
    // here.
    fmodInterface.pausedLoops.clear();
    // The groups and their volumes stay. A source is listed again by its next play or
    // pushChannelGroup.
    for (auto& [name, record] : fmodInterface.groups)
        record.members.clear();
}

// Stops looping sources and notes which ones were sounding, while sounds that play once are left
// to run out. Studio instances are paused through AudioController.
void AudioSystem::pauseAllChannels()
{
    for (auto& [id, source] : fmodInterface.sources)
        if (source->loop && source->channel)
        {
            // Noted here, because the components' disabling clears isPlaying right after.
            bool playing = false;
            if (source->isPlaying && source->channel->isPlaying(&playing) == FMOD_OK && playing)
                fmodInterface.pausedLoops.insert(id);
            // The pointer is kept although the channel is stopped, because resumeAllChannels
            // considers only sources that still have one.
            source->channel->stop();
        }
    AudioController::SetAudioInstancedPaused(true);
}

void AudioSystem::resumeAllChannels()
{
    // The notes are moved out before any source plays, and the set is then cleared because a
    // moved-from container has no guaranteed content.
    const std::set<std::int32_t> noted = std::move(fmodInterface.pausedLoops);
    fmodInterface.pausedLoops.clear();
    for (auto& [id, source] : std::map<std::int32_t, AudioSource*>(fmodInterface.sources))
        if (source->loop && source->channel && fmodInterface.sources.count(id))
        {
            if (noted.count(id))
            {
                // pauseAllChannels leaves this flag set, so it is lowered to let play() start from
                // a stopped state.
                source->isPlaying = false;
                source->play();
            }
            else
                source->channel->stop();
        }
    AudioController::SetAudioInstancedPaused(false);
}

// [SECTION] Listener and helpers

void AudioSystem::setListenerPosition(FMOD_VECTOR position, int listener)
{
    if (fmodInterface.coreSystem)
        fmodInterface.coreSystem->set3DListenerAttributes(listener, &position, nullptr, nullptr, nullptr);
}

// The unnamed vector is ignored and the velocity stays as it was. The layer accepts listener 0
// only.
void AudioSystem::setListenerAttributes(FMOD_VECTOR position, FMOD_VECTOR forward, FMOD_VECTOR up, FMOD_VECTOR,
                                        int listener)
{
    if (fmodInterface.coreSystem)
        fmodInterface.coreSystem->set3DListenerAttributes(listener, &position, nullptr, &forward, &up);
}

// Amplitude decibels: 0 gives 1, -20 gives 0.1 and -6 gives about 0.5.
float AudioSystem::dbToVolume(float decibels)
{
    return std::pow(10.0f, decibels * 0.05f);
}

// The inverse of dbToVolume: 1 gives 0 and 0.5 gives about -6. A volume of 0 gives minus infinity,
// and a negative one is not a number.
float AudioSystem::volumeToDb(float volume)
{
    return 20.0f * std::log10(volume);
}

// Reports and returns, so callers still have to test the pointers they asked for.
void AudioSystem::validate(FMOD_RESULT result)
{
    if (result != FMOD_OK)
        std::cout << "FMOD ERROR : " << static_cast<int>(result) << std::endl;
}

void AudioSystem::validate(FMOD_RESULT result, const std::string& file)
{
    if (result != FMOD_OK)
        std::cout << "FMOD ERROR : " << static_cast<int>(result) << " (" << file << ")" << std::endl;
}

// [SECTION] Cached events

FMOD::Studio::EventInstance* AudioSystem::loadEvent(const std::string& path)
{
    // Keeps one instance for each path, so an event played by path restarts its instance and does
    // not overlap itself.
    auto found = fmodInterface.eventCache.find(path);
    if (found != fmodInterface.eventCache.end())
        return found->second;
    if (!fmodInterface.studioSystem)
        return nullptr;
    FMOD::Studio::EventDescription* description = nullptr;
    validate(fmodInterface.studioSystem->getEvent(path.c_str(), &description));
    if (!description)
        return nullptr;
    FMOD::Studio::EventInstance* instance = nullptr;
    validate(description->createInstance(&instance));
    if (!instance)
        return nullptr;
    // Only a success is cached; after a failure the next call tries again.
    fmodInterface.eventCache[path] = instance;
    return instance;
}

void AudioSystem::playEvent(const std::string& path)
{
    if (FMOD::Studio::EventInstance* instance = loadEvent(path))
        instance->start();
}

// Looks in the cache without loading, so stopping an event that was never played does nothing.
void AudioSystem::stopEvent(const std::string& path, bool immediate)
{
    auto found = fmodInterface.eventCache.find(path);
    if (found != fmodInterface.eventCache.end())
        validate(found->second->stop(immediate ? FMOD_STUDIO_STOP_IMMEDIATE : FMOD_STUDIO_STOP_ALLOWFADEOUT));
}

bool AudioSystem::isEventPlaying(const std::string& path)
{
    auto found = fmodInterface.eventCache.find(path);
    if (found == fmodInterface.eventCache.end())
        return false;
    // Only the playing state counts: an event that is starting, sustaining or fading out gives
    // false.
    FMOD_STUDIO_PLAYBACK_STATE state = FMOD_STUDIO_PLAYBACK_STOPPED;
    return found->second->getPlaybackState(&state) == FMOD_OK && state == FMOD_STUDIO_PLAYBACK_PLAYING;
}

// Leaves *value untouched when the event is not cached, so the caller should set it beforehand.
void AudioSystem::getEventParameter(const std::string& path, const std::string& name, float* value)
{
    auto found = fmodInterface.eventCache.find(path);
    if (found != fmodInterface.eventCache.end())
        validate(found->second->getParameterValue(name.c_str(), value, nullptr));
}

// A value set before the event is first loaded is dropped, not remembered.
void AudioSystem::setEventParameter(const std::string& path, const std::string& name, float value)
{
    auto found = fmodInterface.eventCache.find(path);
    if (found != fmodInterface.eventCache.end())
        validate(found->second->setParameterValue(name.c_str(), value));
}

// [SECTION] Clips

FMOD::Sound* AudioSystem::loadSound(AudioClip* clip)
{
    // The first clip of a path loads the sound and later ones join as holders. For a later clip
    // the sound is only returned, and storing it is left to the caller.
    auto found = fmodInterface.clips.find(clip->soundPath);
    if (found != fmodInterface.clips.end())
    {
        std::vector<AudioClip*>& holders = fmodInterface.soundHolders[clip->soundPath];
        if (std::find(holders.begin(), holders.end(), clip) == holders.end())
            holders.push_back(clip);
        return found->second->sound;
    }
    if (!fmodInterface.coreSystem)
        return nullptr;
    FMOD::Sound* sound = nullptr;
    // The file as spelled: the upper-cased path is only the key.
    if (fmodInterface.coreSystem->createSound(clip->GetFilePath().c_str(), FMOD_3D | FMOD_CREATECOMPRESSEDSAMPLE |
                                                                               FMOD_LOOP_NORMAL,
                                              nullptr, &sound) != FMOD_OK)
        return nullptr;
    // Nothing is recorded until the load has worked, so a failed path can be tried again.
    clip->sound = sound;
    fmodInterface.clips[clip->soundPath] = clip;
    fmodInterface.soundHolders[clip->soundPath] = {clip};
    return sound;
}

// Releases the sound for all its holders at once, and clears their pointers so that none is left
// with a released sound.
void AudioSystem::unloadSound(const std::string& path)
{
    const std::string key = AudioKey(path);
    auto found = fmodInterface.clips.find(key);
    if (found == fmodInterface.clips.end())
        return;
    if (found->second->sound)
        validate(found->second->sound->release());
    for (AudioClip* holder : fmodInterface.soundHolders[key])
        holder->sound = nullptr;
    found->second->sound = nullptr;
    fmodInterface.soundHolders.erase(key);
    fmodInterface.clips.erase(found);
}

// Gives up one clip's claim. With holders A and B, unloading A leaves B as the only holder and the
// sound loaded; unloading B then releases it. A clip that is not a holder is ignored.
void AudioSystem::unloadSound(AudioClip* clip)
{
    auto holders = fmodInterface.soundHolders.find(clip->soundPath);
    if (holders == fmodInterface.soundHolders.end() ||
        std::find(holders->second.begin(), holders->second.end(), clip) == holders->second.end())
        return;
    if (holders->second.size() == 1)
    {
        unloadSound(clip->soundPath);
        return;
    }
    std::erase(holders->second, clip);
    clip->sound = nullptr;
    // The entry may have pointed at the clip that is leaving, so it is handed to one that stays.
    fmodInterface.clips[clip->soundPath] = holders->second.front();
}

AudioClip* AudioSystem::findClip(std::string path)
{
    auto found = fmodInterface.clips.find(AudioKey(path));
    return found == fmodInterface.clips.end() ? nullptr : found->second;
}
