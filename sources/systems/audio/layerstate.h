#pragma once

// The inside of the sound layer, shared by its core half (fmodlayer.cpp) and its Studio half
// (fmodstudio.cpp). Everything here is guarded by LayerMutex().

#include "systems/audio/bankfile.h"
#include "systems/audio/fmodlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace AudioLayer
{
// One lock for the whole layer: the main thread's calls and the streaming thread's refills.
std::recursive_mutex& LayerMutex();
using Lock = std::lock_guard<std::recursive_mutex>;

enum class Kind : std::uint64_t
{
    Core = 1,
    Sound,
    Channel,
    Group,
    Studio,
    Bank,
    Description,
    Instance,
};

// Objects behind handles: a handle is (generation << 32) | (slot << 8) | kind, never null, and
// goes stale when its slot is freed (the generation moves on).
template<typename T, Kind K>
class HandleTable
{
public:
    void* Add(std::unique_ptr<T> object)
    {
        std::uint32_t index;
        if (!freeSlots.empty())
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        Slot& slot = slots[index];
        slot.object = std::move(object);
        void* handle = reinterpret_cast<void*>((static_cast<std::uint64_t>(slot.generation) << 32) |
                                               (static_cast<std::uint64_t>(index) << 8) |
                                               static_cast<std::uint64_t>(K));
        slot.object->handle = handle;
        return handle;
    }

    T* Find(const void* handle) const
    {
        const auto bits = reinterpret_cast<std::uint64_t>(handle);
        if ((bits & 0xFF) != static_cast<std::uint64_t>(K))
            return nullptr;
        const std::uint64_t index = (bits >> 8) & 0xFFFFFF;
        if (index >= slots.size() || slots[index].generation != static_cast<std::uint32_t>(bits >> 32))
            return nullptr;
        return slots[index].object.get();
    }

    void Remove(const void* handle)
    {
        const auto bits = reinterpret_cast<std::uint64_t>(handle);
        const std::uint64_t index = (bits >> 8) & 0xFFFFFF;
        if (!Find(handle))
            return;
        Slot& slot = slots[index];
        slot.object.reset();
        // Generation 0 is never handed out, so a wrapped counter cannot revive an old handle
        // of the first round.
        if (++slot.generation == 0)
            slot.generation = 1;
        freeSlots.push_back(static_cast<std::uint32_t>(index));
    }

private:
    struct Slot
    {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

struct CoreState;
struct GroupState;

struct SoundState
{
    void* handle = nullptr;
    CoreState* core = nullptr;
    std::string path;
    FMOD_MODE mode = 0;
    bool streamed = false;
    ALuint buffer = 0;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// The decoder of one streaming channel. The streaming thread decodes outside the layer lock,
// under the stream's own lock; buffers are queued again under the layer lock.
struct StreamState
{
    std::mutex decoderMutex;
    SNDFILE* file = nullptr;
    SF_INFO info{};
    // Guarded by the layer lock.
    bool alive = true;
    std::vector<ALuint> freeBuffers;
    std::vector<ALuint> allBuffers;
    // Guarded by decoderMutex.
    bool loop = false;
    int loopsLeft = -1;
    bool endOfFile = false;
    std::int64_t seekFrame = -1;
    ~StreamState()
    {
        if (file)
            sf_close(file);
    }
};

struct ChannelState
{
    void* handle = nullptr;
    CoreState* core = nullptr;
    SoundState* sound = nullptr;
    GroupState* group = nullptr;
    ALuint source = 0;
    std::shared_ptr<StreamState> stream;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float level = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    bool mute = false;
    bool paused = false;
    bool is3D = false;
    bool loop = false;
    bool linearRolloff = false;
    int loopCount = -1;
    FMOD_VECTOR position{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR velocity{0.0f, 0.0f, 0.0f};
    bool started = false;
};

struct GroupState
{
    void* handle = nullptr;
    CoreState* core = nullptr;
    std::string name;
    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
    GroupState* parent = nullptr;
};

struct CoreState
{
    void* handle = nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool output = false;
    int maxChannels = 128;
    std::vector<ALuint> idleSources;
    int sourcesMade = 0;
    GroupState* master = nullptr;
    std::vector<GroupState*> groups;
    std::vector<ChannelState*> channels;
    std::vector<SoundState*> sounds;
    FMOD_VECTOR listenerPosition{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR listenerVelocity{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR listenerForward{0.0f, 0.0f, 1.0f};
    FMOD_VECTOR listenerUp{0.0f, 1.0f, 0.0f};
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
    std::thread streamer;
    std::condition_variable_any wake;
    bool quit = false;
};

struct DescriptionState;

struct BankState
{
    void* handle = nullptr;
    struct StudioState* studio = nullptr;
    std::string path;
    BankFile data;
    // Per event id, the sound of each layer in order.
    std::map<std::string, std::vector<FMOD::Sound*>> sounds;
};

struct InstanceState;

struct DescriptionState
{
    void* handle = nullptr;
    BankState* bank = nullptr;
    const BankEvent* event = nullptr;
    std::vector<InstanceState*> instances;
};

struct InstanceState
{
    void* handle = nullptr;
    DescriptionState* description = nullptr;
    std::vector<FMOD::Channel*> channels;
    std::map<std::string, float> parameters;
    float volume = 1.0f;
    float fade = 1.0f;
    bool paused = false;
    bool released = false;
    FMOD_STUDIO_PLAYBACK_STATE state = FMOD_STUDIO_PLAYBACK_STOPPED;
    std::chrono::steady_clock::time_point fadeStart;
    FMOD_3D_ATTRIBUTES attributes{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
};

struct StudioState
{
    void* handle = nullptr;
    CoreState* core = nullptr;
    std::vector<BankState*> banks;
    std::vector<DescriptionState*> descriptions;
};

HandleTable<CoreState, Kind::Core>& Cores();
HandleTable<SoundState, Kind::Sound>& Sounds();
HandleTable<ChannelState, Kind::Channel>& Channels();
HandleTable<GroupState, Kind::Group>& Groups();

// The live channel of a handle, or null; a channel found to have ended is freed here.
ChannelState* LiveChannel(const void* handle);
// Makes a new core system, without a device until OpenOutput.
CoreState* MakeCore();
FMOD_RESULT OpenOutput(CoreState& core, int maxChannels);
// Asks the streaming thread to end and hands it over, to be joined without the layer lock.
std::thread TakeStreamer(CoreState& core);
// Frees every channel, sound and group and closes the device; the streamer must have ended.
void ReleaseCore(CoreState& core);
// Runs body(state) under the layer lock on the state behind handle, or refuses a stale or foreign
// handle without running it. find is a lookup such as LiveChannel, or a table such as Groups.
template<class Find, class Body>
FMOD_RESULT WithState(const void* handle, Find find, Body body)
{
    Lock lock(LayerMutex());
    auto* const state = [&] {
        if constexpr (std::is_invocable_v<Find&, const void*>)
            return find(handle);
        else
            return find().Find(handle);
    }();
    if (!state)
        return FMOD_ERR_INVALID_HANDLE;
    return body(state);
}
} // namespace AudioLayer
