#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"

#include <cstdint>
#include <string>

namespace FMOD
{
class Channel;
}
class AudioClip;
class Rigidbody3D;

// Plays one clip on one channel at its object's position.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    // A copy has no channel of its own and joins its clip's users.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);
    // Leaves the clip's users and the registry, so neither keeps a freed source.
    ~AudioSource() override;

    void editorVarCallback(const ClassMemberVarData& member) override;

    // [SECTION] Playback
    // Restarts the clip with the source's settings.
    void play();
    void stop();
    // Stops the channel and forgets it; the flags clear.
    void resetState();
    void pause() { VirtualOnDisabled(); }
    void resume() { VirtualOnEnabled(); }
    // Plays when both flag and isPlaying are set; otherwise stops the channel, flags unchanged.
    void overridePlay(bool flag);

    // [SECTION] Clips
    // The clip of path through the asset engine; a path that loads nothing changes nothing.
    void setClip(const std::string& path);
    // As setClip with a loaded clip; soundPath becomes the clip's file path.
    void setExistingClip(AudioClip* clip);
    // The clip's soundPath, or "NO SOUND CLIP!".
    std::string getClip() const;

    // [SECTION] Settings: each stores the value (clamped as noted) and applies it to the channel
    void setVolume(float v);
    // The channel's volume only, unclamped; volume keeps its value.
    void overrideVolume(float v);
    void setMute(bool flag);
    void setPitch(float v);
    void setOnAwake(bool flag);
    // Clamped to [-1, 1].
    void setPan(float v);
    // Clamped to [0, 1].
    void setSpatialBlend(float v);
    // A playing or paused source moves its channel to the group.
    void setChannelGroup(const std::string& name);
    void setMinRolloffDistance(float d);
    void setMaxRolloffDistance(float d);
    void setRolloffDistance(float minD, float maxD);
    void toLoop(bool flag);

    float getVolume() const { return volume; }
    float getPitch() const { return pitch; }
    float getPan() const { return pan; }
    float getSpatialBlend() const { return spatialBlend; }
    bool getOnAwake() const { return playOnAwake; }
    bool getToLoop() const { return loop; }
    int getId() const { return id; }
    int getSoundId() const { return soundId; }
    const std::string& getChannelGroup() const { return channelGroup; }
    FMOD::Channel* getChannel() const { return channel; }

    // Prints the source's id, sound id, channel, group, volume, pitch and mute.
    void dump();

    // The rigid body whose velocity feeds the Doppler effect; found again after every edit.
    Rigidbody3D* rb = nullptr;
    AudioClip* audioClip = nullptr;
    std::string soundPath;
    std::int32_t id = 0;
    std::int32_t soundId = -1;
    FMOD::Channel* channel = nullptr;
    std::string channelGroup = "Master";
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    float pan = 0.0f;
    float spatialBlend = 1.0f;
    bool panActive = true;
    bool playOnAwake = true;
    bool isPause = false;
    bool isPlaying = false;
    bool hasEnded = false;
    bool loop = true;
    float minDistance = 0.1f;
    float maxDistance = 5.0f;

private:
    friend class AudioSystem;
    friend class AudioClip;
    friend struct AudioTypeRegistration;

    // The frame step: pause state from the object, position, and the linear fade when panActive is off.
    void update();
    // Re-applies volume, pitch, spatial blend, mute, pan and the roll-off distances.
    void setValues();

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void VirtualOnEnabled() override;
    void VirtualOnDisabled() override;

    VESPER_ALLOCATION_FAMILY(AudioSource, "class AudioSource");
};
