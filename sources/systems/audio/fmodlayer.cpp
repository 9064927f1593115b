// The core half of the sound layer: sounds, channels, groups and the listener over OpenAL Soft,
// decoding with libsndfile, and the streaming thread.

#include "layerstate.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace AudioLayer
{
namespace
{
// Never destroyed: the audio system outlives every other global at exit.
template<typename T>
T& Immortal()
{
    // Made on first use, which the language guarantees to happen once even with several threads.
    // There is one object for each type T, so two tables of the same type would be one and the
    // same.
    static auto* object = new T();
    return *object;
}
} // namespace

// Guards the tables, the state objects and the OpenAL calls. When both locks are needed, this one
// is taken before a stream's decoderMutex; the streaming thread lets go of the decoder before it
// takes this one again.
std::recursive_mutex& LayerMutex()
{
    return Immortal<std::recursive_mutex>();
}

// The tables own the state objects. Pointers kept elsewhere, as in core.channels or core.sounds,
// are plain ones and have to be dropped before the object is removed here.
HandleTable<CoreState, Kind::Core>& Cores()
{
    return Immortal<HandleTable<CoreState, Kind::Core>>();
}
HandleTable<SoundState, Kind::Sound>& Sounds()
{
    return Immortal<HandleTable<SoundState, Kind::Sound>>();
}
HandleTable<ChannelState, Kind::Channel>& Channels()
{
    return Immortal<HandleTable<ChannelState, Kind::Channel>>();
}
HandleTable<GroupState, Kind::Group>& Groups()
{
    return Immortal<HandleTable<GroupState, Kind::Group>>();
}

namespace
{
// Sounds longer than this stream unless they are asked to decode.
constexpr double streamAboveSeconds = 10.0;
// Each stream keeps this many buffers of about a quarter second queued.
constexpr int streamBuffers = 4;
// At 44100 Hz this is 11025 frames a buffer, so four of them hold about one second in reserve.
constexpr double streamBufferSeconds = 0.25;

// OpenAL calls act on the current context, so this has to run before any of them. The comparison
// saves a needless switch.
void Bind(const CoreState& core)
{
    if (core.context && alcGetCurrentContext() != core.context)
        alcMakeContextCurrent(core.context);
}

// The layer keeps the left-handed axes of its interface: z turns round towards OpenAL.
void SetVector(ALuint source, ALenum parameter, const FMOD_VECTOR& v)
{
    alSource3f(source, parameter, v.x, v.y, -v.z);
}

// Multiplies the volumes up to the top: a group at 0.5 under a master at 0.8 gives 0.4. One muted
// group on the way makes the result 0.
float ChainVolume(const GroupState* group)
{
    float volume = 1.0f;
    for (; group; group = group->parent)
        volume *= group->mute ? 0.0f : group->volume;
    return volume;
}

// One paused group anywhere above is enough.
bool ChainPaused(const GroupState* group)
{
    for (; group; group = group->parent)
        if (group->paused)
            return true;
    return false;
}

ALint SourceState(const ChannelState& channel)
{
    ALint state = AL_INITIAL;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state;
}

bool HasEnded(const ChannelState& channel)
{
    // A source taken from idleSources still reports AL_STOPPED from its previous use, so without
    // this test a new channel could count as ended before it has played.
    if (!channel.started)
        return false;
    Bind(*channel.core);
    if (SourceState(channel) != AL_STOPPED)
        return false;
    if (!channel.stream)
        return true;
    std::lock_guard<std::mutex> decoder(channel.stream->decoderMutex);
    // A stream that stopped for want of data is not over: the thread restarts it.
    return channel.stream->endOfFile && channel.stream->seekFrame < 0;
}

void ApplyGain(ChannelState& channel)
{
    // A source has a single gain, so the channel's volume and the whole chain of groups are folded
    // into it. It has to be worked out again whenever one of them changes.
    const float gain = channel.mute ? 0.0f : std::max(channel.volume, 0.0f) * ChainVolume(channel.group);
    alSourcef(channel.source, AL_GAIN, gain);
}

void ApplySpatial(ChannelState& channel)
{
    const CoreState& core = *channel.core;
    const ALuint source = channel.source;
    const float pan = std::clamp(channel.pan, -1.0f, 1.0f);
    // Puts the pan on a half circle of radius 1 in front of the listener: pan 0 gives straight
    // ahead (0, 0, -1), pan 1 gives (1, 0, 0) and pan 0.6 gives (0.6, 0, -0.8).
    const float depth = -std::sqrt(std::max(0.0f, 1.0f - pan * pan));
    // A fully three-dimensional channel is placed in the world and the pan plays no part.
    if (channel.is3D && channel.level >= 1.0f)
    {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        SetVector(source, AL_POSITION, channel.position);
        SetVector(source, AL_VELOCITY, channel.velocity);
        // OpenAL Soft normally spatializes mono sources only; this asks for it with stereo sounds
        // as well.
        alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
        alSourcei(source, AL_DISTANCE_MODEL, channel.linearRolloff ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
        alSourcef(source, AL_REFERENCE_DISTANCE, channel.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, channel.maxDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, core.rolloffScale);
        return;
    }
    // Heard at the listener: a listener-relative source placed by the pan, and for levels between
    // 0 and 1 moved that far towards where the world would put it.
    float x = pan, y = 0.0f, z = depth;
    // An unpanned stereo sound keeps its own left and right, while a mono or panned one needs
    // spatializing to be placed.
    bool spatialize = pan != 0.0f || (channel.sound && channel.sound->channels == 1);
    if (channel.is3D && channel.level > 0.0f)
    {
        // The source in the listener's frame, in OpenAL's right-handed axes.
        const FMOD_VECTOR& p = channel.position;
        const FMOD_VECTOR& l = core.listenerPosition;
        // The offset from the listener, with z turned round as in SetVector.
        const float d[3] = {p.x - l.x, p.y - l.y, -(p.z - l.z)};
        const float f[3] = {core.listenerForward.x, core.listenerForward.y, -core.listenerForward.z};
        const float u[3] = {core.listenerUp.x, core.listenerUp.y, -core.listenerUp.z};
        // The right-hand axis is forward cross up. The two are used as given, so they have to be
        // unit vectors at right angles for the distances to come out true.
        const float r[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
        // Projects the offset onto right, up and backward, because an OpenAL listener looks along
        // negative z. With the listener at the origin facing (0, 0, 1), a source at (3, 0, 4)
        // becomes (3, 0, -4), ahead and to the right.
        const float local[3] = {d[0] * r[0] + d[1] * r[1] + d[2] * r[2], d[0] * u[0] + d[1] * u[1] + d[2] * u[2],
                                -(d[0] * f[0] + d[1] * f[1] + d[2] * f[2])};
        const float level = channel.level;
        const float scale = channel.minDistance;
        // Mixes the two places by level. For the source at (3, 0, -4) with level 0.5, pan 0 and
        // minDistance 1, this gives (1.5, 0, -2.5). The pan's place is scaled by minDistance so
        // that it sits where distance does not yet weaken the sound.
        x = level * local[0] + (1.0f - level) * pan * scale;
        y = level * local[1];
        z = level * local[2] + (1.0f - level) * depth * scale;
        spatialize = true;
        alSourcei(source, AL_DISTANCE_MODEL, channel.linearRolloff ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
        alSourcef(source, AL_REFERENCE_DISTANCE, channel.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, channel.maxDistance);
        // The rolloff fades with the level too, so a channel near level 0 hardly loses volume with
        // distance.
        alSourcef(source, AL_ROLLOFF_FACTOR, core.rolloffScale * level);
    }
    else
        alSourcei(source, AL_DISTANCE_MODEL, AL_NONE);
    // Relative to the listener and without velocity, so moving the listener causes no Doppler
    // shift here.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, spatialize ? AL_TRUE : AL_FALSE);
}

void ApplyLooping(ChannelState& channel)
{
    // AL_LOOPING suits a sound held in one buffer. On a stream it would repeat the queued pieces,
    // so there the decoder wraps to the start of the file instead.
    if (!channel.stream)
        alSourcei(channel.source, AL_LOOPING, channel.loop && channel.loopCount != 0 ? AL_TRUE : AL_FALSE);
    else
    {
        // The streaming thread reads these fields under this lock and without the layer's, so they
        // must be written under it.
        std::lock_guard<std::mutex> decoder(channel.stream->decoderMutex);
        channel.stream->loop = channel.loop && channel.loopCount != 0;
        // Each call fills the count up again, also when it comes from setMode.
        channel.stream->loopsLeft = channel.loopCount;
    }
}

ALint QueuedBuffers(const ChannelState& channel)
{
    ALint queued = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

// Plays or pauses the source as the channel's and its groups' pause flags say.
void ApplyPlayState(ChannelState& channel)
{
    const ALint state = SourceState(channel);
    if (channel.paused || ChainPaused(channel.group))
    {
        if (state == AL_PLAYING)
            alSourcePause(channel.source);
        return;
    }
    // A decoded sound that has started and stopped is over and must not begin again. A stopped
    // stream may only have run dry, so it goes on.
    if (state == AL_PLAYING || (state == AL_STOPPED && channel.started && !channel.stream))
        return;
    // Set before anything is heard, because ServiceStreams starts only streams that carry this
    // flag.
    channel.started = true;
    if (channel.stream && QueuedBuffers(channel) == 0)
    {
        // The streaming thread starts it once the first buffer is in.
        channel.core->wake.notify_all();
        return;
    }
    alSourcePlay(channel.source);
}

// Ends a channel and destroys its state, so neither the reference nor the handle can be used
// afterwards. Its source goes back to the idle list for playSound to take again.
void FreeChannel(ChannelState& channel)
{
    CoreState& core = *channel.core;
    Bind(core);
    alSourceStop(channel.source);
    // Detaches the buffers, queued ones included, because OpenAL refuses to delete a buffer that a
    // source still uses.
    alSourcei(channel.source, AL_BUFFER, 0);
    if (channel.stream)
    {
        // The streaming thread may still hold this stream, and this flag tells it to throw away
        // what it has decoded.
        channel.stream->alive = false;
        for (ALuint buffer : channel.stream->allBuffers)
            alDeleteBuffers(1, &buffer);
        channel.stream->allBuffers.clear();
        channel.stream->freeBuffers.clear();
    }
    core.idleSources.push_back(channel.source);
    core.channels.erase(std::remove(core.channels.begin(), core.channels.end(), &channel), core.channels.end());
    Channels().Remove(channel.handle);
}

void ReapEnded(CoreState& core)
{
    // Walks a copy because FreeChannel takes entries out of core.channels.
    for (ChannelState* channel : std::vector<ChannelState*>(core.channels))
        if (HasEnded(*channel))
            FreeChannel(*channel);
}

// Ended channels go first. The rest are all worked out again instead of searching for those below
// the changed group, since each follows its own chain anyway.
void ApplyGroupChange(CoreState& core)
{
    ReapEnded(core);
    Bind(core);
    for (ChannelState* channel : core.channels)
    {
        ApplyGain(*channel);
        ApplyPlayState(*channel);
    }
}

// OpenDecoder lets only one or two channels through, so anything but 1 means stereo here.
ALenum FormatOf(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// On success the caller owns the open file; on failure file is null.
FMOD_RESULT OpenDecoder(const std::string& path, SNDFILE*& file, SF_INFO& info)
{
    info = SF_INFO{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        // libsndfile opens the file before it looks at the format.
        FILE* probe = std::fopen(path.c_str(), "rb");
        if (!probe)
            return FMOD_ERR_FILE_NOTFOUND;
        std::fclose(probe);
        return FMOD_ERR_FORMAT;
    }
    // Later code divides by the sample rate and needs at least one frame, so files without either
    // are refused here.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0)
    {
        sf_close(file);
        file = nullptr;
        return FMOD_ERR_FORMAT;
    }
    return FMOD_OK;
}

// Decodes up to frames frames, wrapping to the start while the stream loops, so a loop point
// falls inside a buffer and is never heard as a gap.
std::vector<short> DecodeBlock(StreamState& stream, std::int64_t frames)
{
    const int channels = stream.info.channels;
    // One short for each channel of a frame: 11025 stereo frames need 22050. The caller holds the
    // stream's decoderMutex.
    std::vector<short> samples(static_cast<std::size_t>(frames * channels));
    std::int64_t filled = 0;
    bool wrappedEmpty = false;
    while (filled < frames && !stream.endOfFile)
    {
        const sf_count_t read = sf_readf_short(stream.file, samples.data() + filled * channels, frames - filled);
        filled += read;
        if (read > 0)
            wrappedEmpty = false;
        if (filled >= frames)
            break;
        // A loopsLeft of -1 wraps for ever and is not counted down, while 2 gives two more passes
        // after the first. When a block ended exactly at the end of the file, the next read gives
        // 0 and still rewinds once; a second 0 straight after that ends the stream.
        if (stream.loop && stream.loopsLeft != 0 && !wrappedEmpty)
        {
            if (stream.loopsLeft > 0)
                --stream.loopsLeft;
            sf_seek(stream.file, 0, SEEK_SET);
            // A file that gives nothing after a rewind would spin for ever.
            wrappedEmpty = read == 0;
        }
        else
            stream.endOfFile = true;
    }
    // Cut to what was really read, which is empty when the file had nothing left.
    samples.resize(static_cast<std::size_t>(filled * channels));
    return samples;
}

// Takes the buffers a stream's source has played off its queue, free for the next refill.
void ReclaimPlayed(ChannelState& channel)
{
    // A playing source gives back only the buffers it has finished, while on a stopped one the
    // whole queue counts as processed. setPosition relies on that.
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        channel.stream->freeBuffers.push_back(buffer);
    }
}

// One pass of the streaming thread over core's streaming channels.
void ServiceStreams(CoreState& core)
{
    // What is carried between the steps of a pass: gather under the layer lock, decode without it,
    // then fill the buffers under it again. Reading files thus does not hold up calls from the
    // game.
    struct Work
    {
        // Shared ownership keeps the decoder alive if the channel is freed while its data is being
        // read.
        std::shared_ptr<StreamState> stream;
        // Counted under the layer lock, because freeBuffers must not be looked at while decoding.
        int buffers = 0;
        std::vector<std::vector<short>> blocks;
        int rate = 0;
    };
    std::vector<Work> work;
    {
        Lock lock(LayerMutex());
        if (core.quit)
            return;
        Bind(core);
        for (ChannelState* channel : core.channels)
        {
            if (!channel->stream)
                continue;
            ReclaimPlayed(*channel);
            if (!channel->stream->freeBuffers.empty())
                work.push_back(Work{channel->stream, static_cast<int>(channel->stream->freeBuffers.size()), {},
                                    channel->stream->info.samplerate});
        }
    }
    for (Work& item : work)
    {
        std::lock_guard<std::mutex> decoder(item.stream->decoderMutex);
        StreamState& stream = *item.stream;
        // A seek asked for by setPosition is carried out here, on the thread that reads the file.
        // Lowering endOfFile lets a stream that had reached its end go on from the new place.
        if (stream.seekFrame >= 0)
        {
            sf_seek(stream.file, stream.seekFrame, SEEK_SET);
            stream.seekFrame = -1;
            stream.endOfFile = false;
        }
        const auto frames = static_cast<std::int64_t>(item.rate * streamBufferSeconds);
        for (int i = 0; i < item.buffers && !stream.endOfFile; ++i)
        {
            std::vector<short> block = DecodeBlock(stream, frames);
            // An empty block is not passed on, so no buffer is queued without data.
            if (!block.empty())
                item.blocks.push_back(std::move(block));
        }
    }
    Lock lock(LayerMutex());
    // Asked again because the core may have been told to quit while this thread was decoding.
    if (core.quit)
        return;
    Bind(core);
    for (Work& item : work)
    {
        // The channel may have ended during decoding and its buffers are then deleted, so the
        // blocks are dropped.
        if (!item.stream->alive)
            continue;
        ChannelState* owner = nullptr;
        for (ChannelState* channel : core.channels)
            if (channel->stream == item.stream)
                owner = channel;
        if (!owner)
            continue;
        for (std::vector<short>& block : item.blocks)
        {
            if (item.stream->freeBuffers.empty())
                break;
            const ALuint buffer = item.stream->freeBuffers.back();
            item.stream->freeBuffers.pop_back();
            alBufferData(buffer, FormatOf(item.stream->info.channels), block.data(),
                         static_cast<ALsizei>(block.size() * sizeof(short)), item.rate);
            alSourceQueueBuffers(owner->source, 1, &buffer);
        }
        // Starts a new stream once it has data and restarts one that ran dry. The pause flags are
        // read again here because they can have changed while decoding.
        if (owner->started && !owner->paused && !ChainPaused(owner->group) && SourceState(*owner) != AL_PLAYING &&
            QueuedBuffers(*owner) > 0)
            alSourcePlay(owner->source);
    }
}

// Serves the streams at least about every 20 ms, or sooner when woken. A pass with nothing to
// refill does no harm, so it does not matter why the wait ended.
void StreamLoop(CoreState* core)
{
    for (;;)
    {
        {
            // Waiting gives up one level of the recursive lock, so it may be held only once here.
            // It is released before ServiceStreams, which needs to decode without it.
            std::unique_lock<std::recursive_mutex> lock(LayerMutex());
            core->wake.wait_for(lock, std::chrono::milliseconds(20));
            if (core->quit)
                return;
        }
        ServiceStreams(*core);
    }
}

CoreState* LiveCore(const void* handle)
{
    CoreState* core = Cores().Find(handle);
    return core;
}

// The table takes ownership and core.groups keeps a plain pointer for ReleaseCore. Only the master
// group has no parent.
GroupState* NewGroup(CoreState& core, const std::string& name, GroupState* parent)
{
    auto group = std::make_unique<GroupState>();
    group->core = &core;
    group->name = name;
    group->parent = parent;
    GroupState* made = group.get();
    Groups().Add(std::move(group));
    core.groups.push_back(made);
    return made;
}
} // namespace

// Frees a channel that is found to have ended, so the handle of a finished sound finds nothing
// from then on. It also makes the right context current, which is why the channel functions call
// OpenAL directly. The layer lock must be held.
ChannelState* LiveChannel(const void* handle)
{
    ChannelState* channel = Channels().Find(handle);
    if (channel && HasEnded(*channel))
    {
        FreeChannel(*channel);
        return nullptr;
    }
    if (channel)
        Bind(*channel->core);
    return channel;
}

CoreState* MakeCore()
{
    auto core = std::make_unique<CoreState>();
    // Taken before ownership moves into the table; the object itself stays where it is.
    CoreState* made = core.get();
    Cores().Add(std::move(core));
    made->master = NewGroup(*made, "ChannelGroup", nullptr);
    return made;
}

// Opens the device and starts the streaming thread. A second call succeeds without changing
// anything, the channel limit included.
FMOD_RESULT OpenOutput(CoreState& core, int maxChannels)
{
    if (core.output)
        return FMOD_OK;
    // AudioSystem asks for 128, which is also the highest number accepted here.
    core.maxChannels = std::clamp(maxChannels, 1, 128);
    core.device = alcOpenDevice(nullptr);
    if (!core.device)
        return FMOD_ERR_OUTPUT_INIT;
    core.context = alcCreateContext(core.device, nullptr);
    if (!core.context)
    {
        alcCloseDevice(core.device);
        core.device = nullptr;
        return FMOD_ERR_OUTPUT_INIT;
    }
    core.output = true;
    Bind(core);
    // Without this OpenAL ignores the distance model that ApplySpatial gives each source and uses
    // the common one set below.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Lowered before the thread starts, or the thread would end on its first round.
    core.quit = false;
    core.streamer = std::thread(StreamLoop, &core);
    return FMOD_OK;
}

// Hands the thread to the caller for joining. That has to be done without the layer lock, which
// the thread needs in order to see quit, and before ReleaseCore. If no output was opened, the
// thread returned is not joinable.
std::thread TakeStreamer(CoreState& core)
{
    core.quit = true;
    core.wake.notify_all();
    return std::move(core.streamer);
}

void ReleaseCore(CoreState& core)
{
    // Without output createSound and playSound refuse, so there are no channels or sounds and only
    // the groups are left to remove.
    if (core.output)
    {
        Bind(core);
        // Channels go first because they hold on to the sounds' buffers, and freeing them puts
        // their sources on the idle list that is deleted further down.
        for (ChannelState* channel : std::vector<ChannelState*>(core.channels))
            FreeChannel(*channel);
        for (SoundState* sound : std::vector<SoundState*>(core.sounds))
        {
            if (sound->buffer)
                alDeleteBuffers(1, &sound->buffer);
            Sounds().Remove(sound->handle);
        }
        for (ALuint source : core.idleSources)
            alDeleteSources(1, &source);
        // A context must not be current when it is destroyed, and it has to go before its device.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(core.context);
        alcCloseDevice(core.device);
    }
    for (GroupState* group : core.groups)
        Groups().Remove(group->handle);
    // Destroys the core itself, so it must be the last step.
    Cores().Remove(core.handle);
}
} // namespace AudioLayer

using namespace AudioLayer;

namespace FMOD
{
// [SECTION] System

FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, void*, Sound** sound)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        if (!name || !sound)
            return FMOD_ERR_INVALID_PARAM;
        if (!core->output)
            return FMOD_ERR_OUTPUT_INIT;
        SNDFILE* file = nullptr;
        SF_INFO info;
        if (const FMOD_RESULT opened = OpenDecoder(name, file, info); opened != FMOD_OK)
            return opened;
        auto state = std::make_unique<SoundState>();
        state->core = core;
        state->path = name;
        state->mode = mode;
        state->channels = info.channels;
        state->sampleRate = info.samplerate;
        state->frames = info.frames;
        // A stream is used when asked for, or when the sound is longer than 10 seconds and
        // decoding was not demanded: 600000 frames at 48000 Hz are 12.5 seconds and stream, 96000
        // frames are 2 seconds and are decoded. FMOD_CREATECOMPRESSEDSAMPLE is not looked at, so
        // such sounds go by length.
        state->streamed = (mode & FMOD_CREATESTREAM) != 0 ||
                          ((mode & FMOD_CREATESAMPLE) == 0 &&
                           static_cast<double>(info.frames) / info.samplerate > streamAboveSeconds);
        if (!state->streamed)
        {
            std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
            const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
            sf_close(file);
            if (read <= 0)
                return FMOD_ERR_FORMAT;
            Bind(*core);
            // Clears any older error, so the check below speaks only of these calls.
            alGetError();
            alGenBuffers(1, &state->buffer);
            // The size comes from what was read and not from the header, so a file that gives less
            // uploads only its real samples.
            alBufferData(state->buffer, FormatOf(info.channels), samples.data(),
                         static_cast<ALsizei>(read * info.channels * sizeof(short)), info.samplerate);
            if (alGetError() != AL_NO_ERROR)
            {
                alDeleteBuffers(1, &state->buffer);
                return FMOD_ERR_FORMAT;
            }
        }
        else
            sf_close(file);
        SoundState* made = state.get();
        *sound = static_cast<Sound*>(Sounds().Add(std::move(state)));
        core->sounds.push_back(made);
        return FMOD_OK;
    });
}

FMOD_RESULT System::playSound(Sound* sound, ChannelGroup* group, bool paused, Channel** channel)
{
    Lock lock(LayerMutex());
    CoreState* core = LiveCore(this);
    SoundState* soundState = Sounds().Find(sound);
    // Handles are looked up and must belong to this system, since buffers and groups of another
    // core cannot be used here.
    if (!core || !soundState || soundState->core != core)
        return FMOD_ERR_INVALID_HANDLE;
    if (!core->output)
        return FMOD_ERR_OUTPUT_INIT;
    GroupState* groupState = group ? Groups().Find(group) : core->master;
    if (!groupState || groupState->core != core)
        return FMOD_ERR_INVALID_HANDLE;
    // Channels that have ended are cleared first, so they do not count against the limit.
    ReapEnded(*core);
    if (static_cast<int>(core->channels.size()) >= core->maxChannels)
        return FMOD_ERR_CHANNEL_ALLOC;
    Bind(*core);
    ALuint source = 0;
    // Sources are used again in preference to making new ones; FreeChannel puts them on this list.
    if (!core->idleSources.empty())
    {
        source = core->idleSources.back();
        core->idleSources.pop_back();
    }
    else
    {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return FMOD_ERR_CHANNEL_ALLOC;
        ++core->sourcesMade;
    }
    auto state = std::make_unique<ChannelState>();
    state->core = core;
    state->sound = soundState;
    state->group = groupState;
    state->source = source;
    // The flags start from the sound's mode, and setMode can change them for this channel alone.
    state->paused = paused;
    state->is3D = (soundState->mode & FMOD_3D) != 0;
    state->loop = (soundState->mode & FMOD_LOOP_NORMAL) != 0;
    state->linearRolloff = (soundState->mode & FMOD_3D_LINEARROLLOFF) != 0;
    // A used source keeps its old settings, so they are put back to the defaults before the new
    // sound.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_SEC_OFFSET, 0.0f);
    if (soundState->streamed)
    {
        // Each play opens a decoder of its own, so one streamed sound can be heard several times
        // at different places.
        state->stream = std::make_shared<StreamState>();
        if (const FMOD_RESULT opened = OpenDecoder(soundState->path, state->stream->file, state->stream->info);
            opened != FMOD_OK)
        {
            // Returned to the idle list, as no channel was made that would do it later.
            core->idleSources.push_back(source);
            return opened;
        }
        for (int i = 0; i < streamBuffers; ++i)
        {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            state->stream->allBuffers.push_back(buffer);
            // All buffers start out free and nothing is queued yet; the streaming thread fills
            // them.
            state->stream->freeBuffers.push_back(buffer);
        }
    }
    else
        alSourcei(source, AL_BUFFER, static_cast<ALint>(soundState->buffer));
    ChannelState* made = state.get();
    *channel = static_cast<Channel*>(Channels().Add(std::move(state)));
    core->channels.push_back(made);
    // The play state comes last, so that looping, gain and place are right before a channel that
    // is not paused becomes audible.
    ApplyLooping(*made);
    ApplyGain(*made);
    ApplySpatial(*made);
    ApplyPlayState(*made);
    if (made->stream)
        core->wake.notify_all();
    return FMOD_OK;
}

FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** group)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        // New groups start below the master; addGroup can move them later.
        if (!group)
            return FMOD_ERR_INVALID_PARAM;
        *group = static_cast<ChannelGroup*>(NewGroup(*core, name ? name : "", core->master)->handle);
        return FMOD_OK;
    });
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        if (!group)
            return FMOD_ERR_INVALID_PARAM;
        *group = static_cast<ChannelGroup*>(core->master->handle);
        return FMOD_OK;
    });
}

FMOD_RESULT System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        // Written as a negation so that a value that is not a number is refused as well.
        if (!(distanceFactor > 0.0f) || dopplerScale < 0.0f || rolloffScale < 0.0f)
            return FMOD_ERR_INVALID_PARAM;
        core->dopplerScale = dopplerScale;
        core->distanceFactor = distanceFactor;
        core->rolloffScale = rolloffScale;
        if (!core->output)
            return FMOD_OK;
        Bind(*core);
        alDopplerFactor(dopplerScale);
        // The speed of sound in metres a second, turned into world units: a distanceFactor of 100
        // gives 34330.
        alSpeedOfSound(343.3f * distanceFactor);
        // rolloffScale is part of each source's own rolloff, so all channels have to be placed
        // again.
        for (ChannelState* channel : core->channels)
            ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT System::setGeometrySettings(float maxWorldSize)
{
    // The size is checked but not kept, as nothing in the layer uses it.
    Lock lock(LayerMutex());
    if (!LiveCore(this))
        return FMOD_ERR_INVALID_HANDLE;
    return maxWorldSize > 0.0f ? FMOD_OK : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        if (listener != 0)
            return FMOD_ERR_INVALID_PARAM;
        // Null arguments leave the stored value alone. AudioSystem::setListenerPosition depends on
        // this to keep the orientation.
        if (pos)
            core->listenerPosition = *pos;
        if (vel)
            core->listenerVelocity = *vel;
        if (forward)
            core->listenerForward = *forward;
        if (up)
            core->listenerUp = *up;
        if (!core->output)
            return FMOD_OK;
        Bind(*core);
        const FMOD_VECTOR& p = core->listenerPosition;
        const FMOD_VECTOR& v = core->listenerVelocity;
        const FMOD_VECTOR& f = core->listenerForward;
        const FMOD_VECTOR& u = core->listenerUp;
        // Position, velocity and both orientation vectors have z turned round like the sources;
        // leaving one out would mirror front and back.
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        alListener3f(AL_VELOCITY, v.x, v.y, -v.z);
        const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
        // Only channels at a level between 0 and 1 have a place worked out from the listener.
        // Fully three-dimensional ones stand in the world and those at level 0 move with the
        // listener by themselves.
        for (ChannelState* channel : core->channels)
            if (channel->is3D && channel->level > 0.0f && channel->level < 1.0f)
                ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward,
                                            FMOD_VECTOR* up)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        if (listener != 0)
            return FMOD_ERR_INVALID_PARAM;
        // Gives back the stored values in the layer's own axes, without the turn of z.
        if (pos)
            *pos = core->listenerPosition;
        if (vel)
            *vel = core->listenerVelocity;
        if (forward)
            *forward = core->listenerForward;
        if (up)
            *up = core->listenerUp;
        return FMOD_OK;
    });
}

FMOD_RESULT System::update()
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        if (!core->output)
            return FMOD_ERR_OUTPUT_INIT;
        // Clearing ended channels is all there is to do here, since streams are filled on their
        // own thread.
        ReapEnded(*core);
        return FMOD_OK;
    });
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    return WithState(this, LiveCore, [&](CoreState* core) {
        // Paused channels count as playing, because only ended ones are cleared away.
        if (core->output)
            ReapEnded(*core);
        if (channels)
            *channels = static_cast<int>(core->channels.size());
        return FMOD_OK;
    });
}

// [SECTION] Sound

FMOD_RESULT Sound::release()
{
    return WithState(this, Sounds, [&](SoundState* sound) {
        CoreState& core = *sound->core;
        // Channels that play this sound are ended first: they point at its state, and OpenAL keeps
        // a buffer from being deleted while it is attached.
        for (ChannelState* channel : std::vector<ChannelState*>(core.channels))
            if (channel->sound == sound)
                FreeChannel(*channel);
        Bind(core);
        if (sound->buffer)
            alDeleteBuffers(1, &sound->buffer);
        core.sounds.erase(std::remove(core.sounds.begin(), core.sounds.end(), sound), core.sounds.end());
        Sounds().Remove(this);
        return FMOD_OK;
    });
}

FMOD_RESULT Sound::getLength(unsigned int* length, unsigned int lengthType)
{
    return WithState(this, Sounds, [&](SoundState* sound) {
        // Lengths are given in milliseconds only and the rest is cut off: 66150 frames at 44100 Hz
        // are 1500.
        if (!length || lengthType != FMOD_TIMEUNIT_MS)
            return FMOD_ERR_INVALID_PARAM;
        *length = static_cast<unsigned int>(sound->frames * 1000 / sound->sampleRate);
        return FMOD_OK;
    });
}

// [SECTION] Channel

FMOD_RESULT Channel::stop()
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        FreeChannel(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // Changes the channel's own flag. It stays silent if a group above it is still paused.
        channel->paused = paused;
        ApplyPlayState(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        if (paused)
            *paused = channel->paused;
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::isPlaying(bool* playing)
{
    Lock lock(LayerMutex());
    // Does its own locking because *playing has to be written for a dead handle too. A paused
    // channel counts as playing.
    ChannelState* channel = LiveChannel(this);
    if (playing)
        *playing = channel != nullptr;
    return channel ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setVolume(float volume)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // A negative volume is kept and can be read back; ApplyGain treats it as 0.
        channel->volume = std::isfinite(volume) ? volume : 0.0f;
        ApplyGain(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        if (volume)
            *volume = channel->volume;
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setPitch(float pitch)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        channel->pitch = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f;
        // OpenAL refuses a pitch of 0; the slowest it takes stands in.
        alSourcef(channel->source, AL_PITCH, std::max(channel->pitch, 0.001f));
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setMute(bool mute)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // The volume is left alone, so unmuting brings the old loudness back.
        channel->mute = mute;
        ApplyGain(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setPan(float pan)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // The pan is stored for a fully three-dimensional channel too, but is heard only once its
        // level drops below 1.
        channel->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setMode(FMOD_MODE mode)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // Without either loop flag the setting stays as it was, and FMOD_LOOP_NORMAL wins when
        // both are given.
        if (mode & FMOD_LOOP_NORMAL)
            channel->loop = true;
        else if (mode & FMOD_LOOP_OFF)
            channel->loop = false;
        if (mode & FMOD_3D)
            channel->is3D = true;
        else if (mode & FMOD_2D)
            channel->is3D = false;
        // Unlike the other settings this one follows each call, so a mode without the flag goes
        // back to inverse rolloff.
        channel->linearRolloff = (mode & FMOD_3D_LINEARROLLOFF) != 0;
        ApplyLooping(*channel);
        ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setLoopCount(int count)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // -1 stands for endless looping and 0 for a single play; anything lower is refused.
        if (count < -1)
            return FMOD_ERR_INVALID_PARAM;
        channel->loopCount = count;
        ApplyLooping(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel, const FMOD_VECTOR*)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        if (pos)
            channel->position = *pos;
        if (vel)
            channel->velocity = *vel;
        ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::set3DLevel(float level)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // 1 places the sound in the world and 0 keeps it at the listener, with ApplySpatial mixing
        // the two in between.
        channel->level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 1.0f;
        ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // The negated tests refuse values that are not numbers too. Equal distances are allowed.
        if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
            return FMOD_ERR_INVALID_PARAM;
        channel->minDistance = minDistance;
        channel->maxDistance = maxDistance;
        ApplySpatial(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* group)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        // A null group means the master, which AudioSystem makes use of when a record has no
        // group.
        GroupState* target = group ? Groups().Find(group) : channel->core->master;
        if (!target || target->core != channel->core)
            return FMOD_ERR_INVALID_HANDLE;
        channel->group = target;
        // The new chain can differ in both volume and pause, so both are applied again.
        ApplyGain(*channel);
        ApplyPlayState(*channel);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** group)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        if (group)
            *group = static_cast<ChannelGroup*>(channel->group->handle);
        return FMOD_OK;
    });
}

FMOD_RESULT Channel::setPosition(unsigned int position, unsigned int unit)
{
    return WithState(this, LiveChannel, [&](ChannelState* channel) {
        if (unit != FMOD_TIMEUNIT_MS)
            return FMOD_ERR_INVALID_PARAM;
        const std::int64_t frames = channel->sound->frames;
        // Worked out in 64 bits: 60000 ms at 48000 Hz passes through 2880000000, too much for a
        // signed 32-bit number, before it becomes frame 2880000. Places past the end are moved to
        // the last frame.
        const std::int64_t frame = std::min<std::int64_t>(static_cast<std::int64_t>(position) *
                                                              channel->sound->sampleRate / 1000,
                                                          std::max<std::int64_t>(frames - 1, 0));
        if (!channel->stream)
        {
            alSourcei(channel->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
            return FMOD_OK;
        }
        // A stream drops what it had queued and refills from the new place.
        const ALint state = SourceState(*channel);
        // Stopping makes the whole queue count as processed, so ReclaimPlayed gets back all the
        // buffers with the old sound.
        alSourceStop(channel->source);
        ReclaimPlayed(*channel);
        {
            // The place is only noted here and ServiceStreams does the seek. The waiting seek also
            // keeps HasEnded from taking the stopped source for a finished stream.
            std::lock_guard<std::mutex> decoder(channel->stream->decoderMutex);
            channel->stream->seekFrame = frame;
            channel->stream->endOfFile = false;
        }
        if (state == AL_PAUSED)
            channel->started = true;
        channel->core->wake.notify_all();
        return FMOD_OK;
    });
}

// [SECTION] ChannelGroup

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    return WithState(this, Groups, [&](GroupState* group) {
        // Stored even without output, when there are no channels to change yet.
        group->volume = std::isfinite(volume) ? volume : 0.0f;
        if (group->core->output)
            ApplyGroupChange(*group->core);
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    return WithState(this, Groups, [&](GroupState* group) {
        // The group's own volume, without the groups above it.
        if (volume)
            *volume = group->volume;
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::setMute(bool mute)
{
    return WithState(this, Groups, [&](GroupState* group) {
        group->mute = mute;
        if (group->core->output)
            ApplyGroupChange(*group->core);
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::setPaused(bool paused)
{
    return WithState(this, Groups, [&](GroupState* group) {
        // Lifting this pause does not start channels that are paused themselves or lie below
        // another paused group.
        group->paused = paused;
        if (group->core->output)
            ApplyGroupChange(*group->core);
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::getPaused(bool* paused)
{
    return WithState(this, Groups, [&](GroupState* group) {
        if (paused)
            *paused = group->paused;
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::stop()
{
    return WithState(this, Groups, [&](GroupState* group) {
        // Climbs from each channel's group to the top, so channels in groups below this one are
        // stopped too. The list is copied because FreeChannel shortens it, and the climb ends once
        // the channel is gone.
        for (ChannelState* channel : std::vector<ChannelState*>(group->core->channels))
            for (const GroupState* above = channel->group; above; above = above->parent)
                if (above == group)
                {
                    FreeChannel(*channel);
                    break;
                }
        return FMOD_OK;
    });
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* child, bool, DSPConnection** connection)
{
    Lock lock(LayerMutex());
    GroupState* group = Groups().Find(this);
    GroupState* childState = Groups().Find(child);
    if (!group || !childState || childState->core != group->core)
        return FMOD_ERR_INVALID_HANDLE;
    // Refuses a child that is this group or lies above it: if A is under B, adding B to A would
    // close a ring in which ChainVolume never comes to an end.
    for (const GroupState* above = group; above; above = above->parent)
        if (above == childState)
            return FMOD_ERR_INVALID_PARAM;
    // A group has one parent, so this also takes it away from its former one.
    childState->parent = group;
    if (connection)
        *connection = nullptr;
    // The moved group's channels now follow another chain, so gain and pause are worked out again.
    if (group->core->output)
        ApplyGroupChange(*group->core);
    return FMOD_OK;
}
} // namespace FMOD
