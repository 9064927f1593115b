/*
 * Plays one clip on one FMOD channel and keeps that channel in step with the component's settings.
 * Awake binds the clip named by soundPath, clamps the settings and, in a running game, registers
 * the source and may start it; update then follows the object's active state and position. The
 * settings live in the fields, so they can change while no channel exists. A clip keeps pointers
 * to its sources, so binding and unbinding must pair pushUser with popUser.
 */
#include "systems/audio/audiosource.h"

#include "systems/audio/audioclip.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iostream>

// Goes through the assignment so that the copy is also entered among the clip's users.
AudioSource::AudioSource(const AudioSource& other) : Component(other)
{
    *this = other;
}

AudioSource& AudioSource::operator=(const AudioSource& other)
{
    if (this == &other)
        return *this;
    // The old clip must forget this source before the pointer is overwritten; popUser also sets
    // audioClip to null.
    if (audioClip)
        audioClip->popUser(this);
    Component::operator=(other);
    rb = other.rb;
    audioClip = other.audioClip;
    soundPath = other.soundPath;
    id = other.id;
    soundId = other.soundId;
    // The original's channel stays the original's: two sources never drive one channel.
    channel = nullptr;
    channelGroup = other.channelGroup;
    volume = other.volume;
    pitch = other.pitch;
    mute = other.mute;
    pan = other.pan;
    spatialBlend = other.spatialBlend;
    panActive = other.panActive;
    playOnAwake = other.playOnAwake;
    isPause = other.isPause;
    isPlaying = other.isPlaying;
    hasEnded = other.hasEnded;
    loop = other.loop;
    minDistance = other.minDistance;
    maxDistance = other.maxDistance;
    if (audioClip)
        audioClip->pushUser(this);
    return *this;
}

AudioSource::~AudioSource()
{
    // Without this the clip would keep a pointer to a dead source and write through it when it
    // unloads.
    if (audioClip)
        audioClip->popUser(this);
    AudioSystem::removeAudioSource(this);
}

// An edit may leave a value outside its range, so the limits are applied again and the result is
// sent to a live channel.
void AudioSource::editorVarCallback(const ClassMemberVarData&)
{
    setValues();
    rb = GetGameObject() ? GetGameObject()->GetComponent<Rigidbody3D>() : nullptr;
}

// [SECTION] Lifecycle

void AudioSource::VirtualOnAwake()
{
    setClip(soundPath);
    setValues();
    // Outside a running game the clip is bound and the values are clamped, but nothing is
    // registered or played.
    if (GetGameObject() && GetGameObject()->GetCurrentLevel() && IsGameRunning())
    {
        AudioSystem::insertAudioSource(this);
        if (playOnAwake)
            play();
    }
}

void AudioSource::VirtualOnDestroy()
{
    if (GetGameObject() && GetGameObject()->GetCurrentLevel())
        AudioSystem::removeAudioSource(this);
    if (audioClip)
        audioClip->popUser(this);
}

void AudioSource::VirtualOnEnabled()
{
    if (!channel)
        return;
    channel->setPaused(false);
    isPause = false;
    isPlaying = true;
}

void AudioSource::VirtualOnDisabled()
{
    if (!channel)
        return;
    channel->setPaused(true);
    isPause = true;
    isPlaying = false;
}

// [SECTION] Frame step

namespace
{
// The distance as the reciprocal of the fast inverse square root, one Newton step.
float FastDistance(float squared)
{
    // For 4 the first guess of the inverse root is about 0.4831, the Newton step makes it 0.4992,
    // and the result is about 2.003. For 0 the result is about 5e-20, so a source exactly at the
    // listener causes no division by zero.
    const auto bits = std::bit_cast<std::uint32_t>(squared);
    float y = std::bit_cast<float>(0x5F3759DFu - (bits >> 1));
    y = y * (1.5f - 0.5f * squared * y * y);
    return 1.0f / y;
}
} // namespace

void AudioSource::update()
{
    GameObject* object = GetGameObject();
    if (channel)
    {
        // The pause state is derived anew on each update, so a pause set elsewhere on the channel
        // lasts only until the next one.
        if (IsEnabled() && AudioSystem::isObjectActive(object))
        {
            channel->setPaused(false);
            isPause = false;
            isPlaying = true;
        }
        else
        {
            channel->setPaused(true);
            isPause = true;
            isPlaying = false;
        }
    }
    if (!isPlaying || !channel)
        return;
    const Vec3D worldPosition = object && object->GetTransform() ? object->GetTransform()->GetWorldPosition() : Vec3D();
    const FMOD_VECTOR position = AudioSystem::vectorToFmod(worldPosition);
    // Without a rigid body the source counts as standing still, so its own movement adds no
    // Doppler shift.
    const FMOD_VECTOR velocity = rb ? AudioSystem::vectorToFmod(rb->velocity) : FMOD_VECTOR{0.0f, 0.0f, 0.0f};
    channel->set3DAttributes(&position, &velocity, nullptr);
    // The exact comparison works because clamping turns any blend above 1 into exactly 1.0f. Below
    // that, the level last sent by the setters stays in force.
    if (spatialBlend != 1.0f)
        return;
    if (panActive)
    {
        channel->set3DLevel(spatialBlend);
        return;
    }
    FMOD_VECTOR listener{0.0f, 0.0f, 0.0f};
    if (AudioSystem::fmodInterface.coreSystem)
        AudioSystem::fmodInterface.coreSystem->get3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
    const float dx = listener.x - position.x, dy = listener.y - position.y, dz = listener.z - position.z;
    const float d = FastDistance(dx * dx + dy * dy + dz * dz);
    // FMOD's own 3D treatment is switched off and a linear falloff replaces it: with maxDistance
    // 20, a source 5 away gets volume 0.75, and one beyond 20 gets 0.
    channel->set3DLevel(0.0f);
    channel->setVolume(d <= maxDistance ? (maxDistance - d) / maxDistance : 0.0f);
}

void AudioSource::setValues()
{
    volume = std::max(volume, 0.0f);
    pitch = std::max(pitch, 0.0f);
    spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (channel)
    {
        channel->setVolume(volume);
        channel->setPitch(pitch);
        channel->set3DLevel(spatialBlend);
        channel->setMute(mute);
    }
    // Passing the field to its own setter clamps it to -1..1 and forwards it to the channel, if
    // there is one.
    setPan(pan);
    if (channel)
        channel->set3DMinMaxDistance(minDistance, maxDistance);
}

// [SECTION] Playback

void AudioSource::play()
{
    // Playing again restarts the sound: the old voice is stopped first, so the two do not overlap.
    if (channel)
        channel->stop();
    if (!isPlaying)
    {
        isPause = false;
        isPlaying = true;
    }
    AudioSystem::playEmitterSound(this);
}

void AudioSource::stop()
{
    isPause = false;
    isPlaying = false;
    if (channel)
        channel->stop();
}

void AudioSource::resetState()
{
    // Unlike stop, this also drops the channel pointer, so later setters only store their values
    // until the source has a channel again.
    if (channel)
        channel->stop();
    isPause = false;
    isPlaying = false;
    hasEnded = false;
    channel = nullptr;
}

// Restarts the sound only when flag is true and the source is playing. Every other combination
// stops the channel and leaves isPlaying and isPause as they are.
void AudioSource::overridePlay(bool flag)
{
    if (!channel)
        return;
    if (flag && isPlaying)
        play();
    else
        channel->stop();
}

// [SECTION] Clips

void AudioSource::setClip(const std::string& path)
{
    // Unbinding comes first, so setting the same clip again does not list this source twice. If
    // the load then fails, the source has no clip but soundPath keeps its earlier value.
    if (audioClip)
        audioClip->popUser(this);
    audioClip = AssetEngine::Load<AudioClip>(path);
    if (!audioClip)
        return;
    if (channel)
        channel->stop();
    audioClip->pushUser(this);
    soundPath = path;
}

// Binds a clip already in memory; null only unbinds. The calls edit the clip's user list, so a
// caller walking that list, as AudioClip::AfterFilePathChanged does, must walk a copy.
void AudioSource::setExistingClip(AudioClip* clip)
{
    if (audioClip)
        audioClip->popUser(this);
    audioClip = clip;
    if (!audioClip)
        return;
    if (channel)
        channel->stop();
    audioClip->pushUser(this);
    // The file path, which the next read of the level finds again; the upper-cased key names no file.
    soundPath = audioClip->GetFilePath();
}

// Returns the clip's lookup key made by AudioKey, not this source's soundPath; the fallback text
// is a message, not a path.
std::string AudioSource::getClip() const
{
    return audioClip ? audioClip->soundPath : std::string("NO SOUND CLIP!");
}

// [SECTION] Settings

void AudioSource::setVolume(float v)
{
    volume = std::max(v, 0.0f);
    if (channel)
        channel->setVolume(volume);
}

// Changes only the channel: the volume field keeps its value, which the next setValues sends
// again.
void AudioSource::overrideVolume(float v)
{
    if (channel)
        channel->setVolume(v);
}

void AudioSource::setMute(bool flag)
{
    mute = flag;
    if (channel)
        channel->setMute(mute);
}

void AudioSource::setPitch(float v)
{
    pitch = std::max(v, 0.0f);
    if (channel)
        channel->setPitch(pitch);
}

void AudioSource::setOnAwake(bool flag)
{
    playOnAwake = flag;
}

void AudioSource::setPan(float v)
{
    pan = std::clamp(v, -1.0f, 1.0f);
    if (channel)
        AudioSystem::validate(channel->setPan(pan));
}

void AudioSource::setSpatialBlend(float v)
{
    spatialBlend = std::clamp(v, 0.0f, 1.0f);
    if (channel)
        channel->set3DLevel(spatialBlend);
}

void AudioSource::setChannelGroup(const std::string& name)
{
    if (isPlaying || isPause)
    {
        // Both calls receive only the source, so the field must still hold the old name while it
        // leaves its group and the new name before it joins the next.
        AudioSystem::popChannelGroup(this);
        channelGroup = name;
        AudioSystem::pushChannelGroup(this);
    }
    else
        channelGroup = name;
}

void AudioSource::setMinRolloffDistance(float d)
{
    minDistance = d;
    if (channel)
        channel->set3DMinMaxDistance(d, maxDistance);
}

void AudioSource::setMaxRolloffDistance(float d)
{
    maxDistance = d;
    if (channel)
        channel->set3DMinMaxDistance(minDistance, d);
}

void AudioSource::setRolloffDistance(float minD, float maxD)
{
    minDistance = minD;
    maxDistance = maxD;
    if (channel)
        channel->set3DMinMaxDistance(minD, maxD);
}

void AudioSource::toLoop(bool flag)
{
    loop = flag;
    // FMOD takes -1 as endless repetition and 0 as playing once.
    if (channel)
        channel->setLoopCount(flag ? -1 : 0);
}

void AudioSource::dump()
{
    std::cout << "AudioSource [" << id << "]" << std::endl;
    std::cout << "| Audio id          = " << soundId << std::endl;
    std::cout << std::boolalpha;
    std::cout << "| Channel           = " << static_cast<const void*>(channel) << std::endl;
    std::cout << "| Channel group     = " << channelGroup << std::endl;
    std::cout << "| Volume            = " << volume << std::endl;
    std::cout << "| Pitch             = " << pitch << std::endl;
    std::cout << "| Mute              = " << mute << std::endl;
}
