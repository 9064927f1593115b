// The Studio half of the sound layer: banks of our own format, event descriptions and instances
// whose layers play as channels of the core system's master group.

#include "layerstate.h"

#include "systems/core/serialization/dataobject.h"

#include <algorithm>
#include <cmath>

using namespace AudioLayer;

namespace
{
// The public FMOD::Studio objects are not real objects: this in the methods below is a handle
// value from one of these four tables, and WithState turns it into the state it stands for.
// Passing the table function itself lets WithState call it under the layer lock.
HandleTable<StudioState, Kind::Studio>& Studios()
{
    // Never destroyed: the audio system outlives every other global at exit.
    static auto* table = new HandleTable<StudioState, Kind::Studio>();
    return *table;
}
HandleTable<BankState, Kind::Bank>& Banks()
{
    // Never destroyed: the audio system outlives every other global at exit.
    static auto* table = new HandleTable<BankState, Kind::Bank>();
    return *table;
}
HandleTable<DescriptionState, Kind::Description>& Descriptions()
{
    // Never destroyed: the audio system outlives every other global at exit.
    static auto* table = new HandleTable<DescriptionState, Kind::Description>();
    return *table;
}
HandleTable<InstanceState, Kind::Instance>& Instances()
{
    // Never destroyed: the audio system outlives every other global at exit.
    static auto* table = new HandleTable<InstanceState, Kind::Instance>();
    return *table;
}

// Layers of spatial events are heard at full level within this distance and fade out linearly
// to silence at the far one.
constexpr float eventMinDistance = 1.0f;
constexpr float eventMaxDistance = 40.0f;

// Each step of this chain outlives the instance, because unloading a bank destroys its
// descriptions and their instances first. The result is the core's handle under another type, so
// it may only be used through FMOD calls.
FMOD::System* CoreOf(const InstanceState& instance)
{
    return static_cast<FMOD::System*>(instance.description->bank->studio->core->handle);
}

// Null is an ordinary answer: ApplyVolumes takes it as a layer that no parameter drives, and the
// parameter methods turn it into an error. The pointer leads into the bank's data and lasts as
// long as the bank.
const BankParameter* FindParameter(const BankEvent& event, const std::string& name)
{
    for (const BankParameter& parameter : event.parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

// The value set on the instance, or the default if none was set, clamped only on reading. With a
// range of 0 to 10 and a set value of 15 this gives 10, while the stored 15 stays as it was.
float FinalValue(const InstanceState& instance, const BankParameter& parameter)
{
    auto found = instance.parameters.find(parameter.name);
    const float value = found == instance.parameters.end() ? parameter.defaultValue : found->second;
    return std::clamp(value, parameter.minimum, parameter.maximum);
}

// Emptying the list also ends the pairing of channels with layers, which start() builds anew.
void StopChannels(InstanceState& instance)
{
    for (FMOD::Channel* channel : instance.channels)
        channel->stop();
    instance.channels.clear();
}

// Channels hold only the finished product of all factors, so this must run again after any change
// to volume, fade or a parameter. With instance volume 0.5, layer volume 0.8, no fade and a
// parameter at 25 in a range of 0 to 100, the gain is 0.5 * 0.8 * 1 * 0.25 = 0.1.
void ApplyVolumes(InstanceState& instance)
{
    const BankEvent& event = *instance.description->event;
    for (std::size_t layer = 0; layer < instance.channels.size() && layer < event.layers.size(); ++layer)
    {
        float gain = std::max(instance.volume, 0.0f) * event.layers[layer].volume * instance.fade;
        // The parameter scales the layer linearly, from silence at its minimum to full level at
        // its maximum.
        if (const BankParameter* parameter = FindParameter(event, event.layers[layer].parameter))
            gain *= (FinalValue(instance, *parameter) - parameter->minimum) / (parameter->maximum - parameter->minimum);
        // A layer that failed to start has a null entry here.
        if (instance.channels[layer])
            instance.channels[layer]->setVolume(gain);
    }
}

// The instance is freed by the last line, so the reference is dead on return and callers must not
// touch it again. It has to leave the description's list first, or that list would keep a dangling
// pointer.
void DestroyInstance(InstanceState& instance)
{
    StopChannels(instance);
    auto& list = instance.description->instances;
    list.erase(std::remove(list.begin(), list.end(), &instance), list.end());
    Instances().Remove(instance.handle);
}

// Ends playback without a fade. A released instance is freed here as well, so a caller that needs
// anything from it must read that beforehand.
void StopNow(InstanceState& instance)
{
    StopChannels(instance);
    instance.state = FMOD_STUDIO_PLAYBACK_STOPPED;
    instance.fade = 1.0f;
    if (instance.released)
        DestroyInstance(instance);
}

// The instance's state brought up to date: fades move on, and a playing instance whose layers
// have all ended has stopped. False when the instance is gone.
bool Refresh(InstanceState& instance)
{
    // A fade follows the clock but only moves on when this runs, from update() or from a call on
    // the instance.
    if (instance.state == FMOD_STUDIO_PLAYBACK_STOPPING)
    {
        const int fadeMs = instance.description->event->fadeOutMs;
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - instance.fadeStart).count();
        // Returning here once the time is up also keeps the division below from meeting a zero
        // fade length. With a fade of 500 ms, 125 ms in gives 1 - 125 / 500 = 0.75.
        if (elapsed >= fadeMs)
        {
            // Read before StopNow, which frees a released instance.
            const bool released = instance.released;
            StopNow(instance);
            return !released;
        }
        instance.fade = static_cast<float>(1.0 - elapsed / fadeMs);
        ApplyVolumes(instance);
    }
    if (instance.state == FMOD_STUDIO_PLAYBACK_PLAYING || instance.state == FMOD_STUDIO_PLAYBACK_STOPPING)
    {
        // A channel that reports an error, such as a stale handle, counts as ended. An event with
        // no layers, or whose layers all failed to start, therefore stops at the first refresh.
        bool anyPlaying = false;
        for (FMOD::Channel*& channel : instance.channels)
        {
            bool playing = false;
            if (channel && channel->isPlaying(&playing) == FMOD_OK && playing)
                anyPlaying = true;
        }
        // A paused instance keeps its state even when no channel reports playing.
        if (!anyPlaying && !instance.paused)
        {
            const bool released = instance.released;
            StopNow(instance);
            return !released;
        }
    }
    return true;
}

// The lookup that the EventInstance methods give to WithState, so their bodies see a state that is
// already up to date. A released instance that turns out to have ended is freed during the lookup,
// and the caller gets an invalid handle error.
InstanceState* LiveInstance(const void* handle)
{
    InstanceState* instance = Instances().Find(handle);
    if (instance && !Refresh(*instance))
        return nullptr;
    return instance;
}

void DestroyDescription(DescriptionState& description)
{
    // Walks a copy, because DestroyInstance erases from the list itself.
    for (InstanceState* instance : std::vector<InstanceState*>(description.instances))
        DestroyInstance(*instance);
    auto& list = description.bank->studio->descriptions;
    list.erase(std::remove(list.begin(), list.end(), &description), list.end());
    Descriptions().Remove(description.handle);
}

// The order matters: descriptions point into the bank's data and their channels play its sounds,
// so they go first, then the sounds, and the bank itself last.
void UnloadBank(BankState& bank)
{
    StudioState& studio = *bank.studio;
    // The list covers all banks of the studio, so only this bank's descriptions are taken, from a
    // copy since destroying one edits the list.
    for (DescriptionState* description : std::vector<DescriptionState*>(studio.descriptions))
        if (description->bank == &bank)
            DestroyDescription(*description);
    for (auto& [id, sounds] : bank.sounds)
        for (FMOD::Sound* sound : sounds)
            if (sound)
                sound->release();
    studio.banks.erase(std::remove(studio.banks.begin(), studio.banks.end(), &bank), studio.banks.end());
    Banks().Remove(bank.handle);
}

// The sounds of a bank's layers; the first failure releases what was made and is the result.
FMOD_RESULT MakeSounds(CoreState& core, BankState& bank)
{
    auto* system = static_cast<FMOD::System*>(core.handle);
    for (const auto& [id, event] : bank.data.events)
    {
        // Sounds are added in layer order, so sounds[i] belongs to event.layers[i]; start() relies
        // on that.
        std::vector<FMOD::Sound*>& sounds = bank.sounds[id];
        for (const BankLayer& layer : event.layers)
        {
            // One flag is picked from each of three pairs. A spatial, looping, streamed layer gets
            // 3D with linear rolloff, normal looping and stream creation.
            FMOD_MODE mode = (event.spatial ? FMOD_3D | FMOD_3D_LINEARROLLOFF : FMOD_2D) |
                             (layer.loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF) |
                             (layer.stream ? FMOD_CREATESTREAM : FMOD_CREATESAMPLE);
            FMOD::Sound* sound = nullptr;
            const FMOD_RESULT made = system->createSound(("data/" + layer.file).c_str(), mode, nullptr, &sound);
            if (made != FMOD_OK)
            {
                // BankState has no destructor that releases sounds, so dropping the half-built
                // bank would leave them behind in the core system.
                for (auto& [madeId, madeSounds] : bank.sounds)
                    for (FMOD::Sound* madeSound : madeSounds)
                        madeSound->release();
                bank.sounds.clear();
                return made;
            }
            sounds.push_back(sound);
        }
    }
    return FMOD_OK;
}
} // namespace

namespace FMOD::Studio
{
// [SECTION] System

FMOD_RESULT System::create(System** system, unsigned int)
{
    // Takes the lock directly, as there is no handle yet for WithState to look up. The new system
    // has no output device until initialize() is called.
    Lock lock(LayerMutex());
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    auto state = std::make_unique<StudioState>();
    state->core = MakeCore();
    *system = static_cast<System*>(Studios().Add(std::move(state)));
    return FMOD_OK;
}

// Only the channel count is used; both sets of flags and the driver data are ignored. It must
// succeed before a bank with events can be loaded.
FMOD_RESULT System::initialize(int maxChannels, FMOD_STUDIO_INITFLAGS, FMOD_INITFLAGS, void*)
{
    return WithState(this, Studios, [&](StudioState* studio) {
        return OpenOutput(*studio->core, maxChannels);
    });
}

// The core system still belongs to the studio system and goes away with it in release().
FMOD_RESULT System::getLowLevelSystem(FMOD::System** system)
{
    return WithState(this, Studios, [&](StudioState* studio) {
        if (!system)
            return FMOD_ERR_INVALID_PARAM;
        *system = static_cast<FMOD::System*>(studio->core->handle);
        return FMOD_OK;
    });
}

// The bank is registered only after every step has succeeded, so a failed load leaves neither a
// handle nor an entry in the studio's list.
FMOD_RESULT System::loadBankFile(const char* path, FMOD_STUDIO_LOAD_BANK_FLAGS, Bank** bank)
{
    return WithState(this, Studios, [&](StudioState* studio) {
        if (!path || !bank)
            return FMOD_ERR_INVALID_PARAM;
        // Opened only to tell a missing file from one that exists but cannot be read as a bank.
        FILE* probe = std::fopen(path, "rb");
        if (!probe)
            return FMOD_ERR_FILE_NOTFOUND;
        std::fclose(probe);
        DataObject root;
        auto state = std::make_unique<BankState>();
        std::string reason;
        if (!root.readAsXml(path) || !ReadBank(root, state->data, reason))
            return FMOD_ERR_FORMAT;
        state->studio = studio;
        state->path = path;
        // A bank without events needs no sounds and so loads even before initialize().
        if (!state->data.events.empty())
        {
            if (!studio->core->output)
                return FMOD_ERR_OUTPUT_INIT;
            if (const FMOD_RESULT made = MakeSounds(*studio->core, *state); made != FMOD_OK)
                return made;
        }
        // The plain pointer is taken before the move into the table, which leaves state empty.
        BankState* made = state.get();
        *bank = static_cast<Bank*>(Banks().Add(std::move(state)));
        studio->banks.push_back(made);
        return FMOD_OK;
    });
}

// Accepts either an event path, which the loaded banks translate to an id, or the id itself in
// braces. Descriptions are made on first request and shared afterwards.
FMOD_RESULT System::getEvent(const char* path, EventDescription** description)
{
    return WithState(this, Studios, [&](StudioState* studio) {
        if (!path || !description)
            return FMOD_ERR_INVALID_PARAM;
        std::string id;
        const std::string text = path;
        // "{abc}" gives the id "abc", while "{}" is too short and is looked up as an ordinary
        // path.
        if (text.size() > 2 && text.front() == '{' && text.back() == '}')
            id = text.substr(1, text.size() - 2);
        else
            for (const BankState* bank : studio->banks)
                if (auto found = bank->data.paths.find(text); found != bank->data.paths.end())
                {
                    id = found->second;
                    break;
                }
        if (id.empty())
            return FMOD_ERR_EVENT_NOTFOUND;
        // A second request for the same event returns the same handle, so all its instances gather
        // in one list.
        for (DescriptionState* known : studio->descriptions)
            if (known->event->id == id)
            {
                *description = static_cast<EventDescription*>(known->handle);
                return FMOD_OK;
            }
        // If several banks hold the id, the one loaded first supplies the event.
        for (BankState* bank : studio->banks)
            if (auto found = bank->data.events.find(id); found != bank->data.events.end())
            {
                auto state = std::make_unique<DescriptionState>();
                state->bank = bank;
                // Points into the bank's own data, which is why UnloadBank destroys descriptions
                // before the bank.
                state->event = &found->second;
                DescriptionState* made = state.get();
                *description = static_cast<EventDescription*>(Descriptions().Add(std::move(state)));
                studio->descriptions.push_back(made);
                return FMOD_OK;
            }
        return FMOD_ERR_EVENT_NOTFOUND;
    });
}

// Moves fades on and frees released instances that have ended, even if nobody calls them any more,
// and then updates the core system. Both lists are copied because Refresh can remove an instance
// from its description.
FMOD_RESULT System::update()
{
    return WithState(this, Studios, [&](StudioState* studio) {
        for (DescriptionState* description : std::vector<DescriptionState*>(studio->descriptions))
            for (InstanceState* instance : std::vector<InstanceState*>(description->instances))
                Refresh(*instance);
        return static_cast<FMOD::System*>(studio->core->handle)->update();
    });
}

// The system itself stays open and can load banks again, but all handles to its banks,
// descriptions and instances go stale.
FMOD_RESULT System::unloadAll()
{
    return WithState(this, Studios, [&](StudioState* studio) {
        for (BankState* bank : std::vector<BankState*>(studio->banks))
            UnloadBank(*bank);
        return FMOD_OK;
    });
}

// Works in two locked stages with the join of the streaming thread between them. Banks go first,
// while the core system that holds their sounds still exists.
FMOD_RESULT System::release()
{
    std::thread streamer;
    {
        Lock lock(LayerMutex());
        StudioState* studio = Studios().Find(this);
        if (!studio)
            return FMOD_ERR_INVALID_HANDLE;
        for (BankState* bank : std::vector<BankState*>(studio->banks))
            UnloadBank(*bank);
        streamer = TakeStreamer(*studio->core);
    }
    // The streaming thread takes the layer lock, so it is joined without it.
    if (streamer.joinable())
        streamer.join();
    Lock lock(LayerMutex());
    // Looked up afresh, since another thread may have released the system while the lock was open.
    StudioState* studio = Studios().Find(this);
    if (!studio)
        return FMOD_ERR_INVALID_HANDLE;
    // The streaming thread has ended by now, as ReleaseCore requires.
    ReleaseCore(*studio->core);
    Studios().Remove(this);
    return FMOD_OK;
}

// [SECTION] Bank

FMOD_RESULT Bank::unload()
{
    return WithState(this, Banks, [&](BankState* bank) {
        UnloadBank(*bank);
        return FMOD_OK;
    });
}

// [SECTION] EventDescription

FMOD_RESULT EventDescription::createInstance(EventInstance** instance)
{
    // A new instance is stopped and has no channels; they are made by start().
    return WithState(this, Descriptions, [&](DescriptionState* description) {
        if (!instance)
            return FMOD_ERR_INVALID_PARAM;
        auto state = std::make_unique<InstanceState>();
        state->description = description;
        InstanceState* made = state.get();
        *instance = static_cast<EventInstance*>(Instances().Add(std::move(state)));
        description->instances.push_back(made);
        return FMOD_OK;
    });
}

FMOD_RESULT EventDescription::releaseAllInstances()
{
    // Cuts every instance off at once, without a fade and whether or not it is playing, unlike
    // EventInstance::release().
    return WithState(this, Descriptions, [&](DescriptionState* description) {
        for (InstanceState* instance : std::vector<InstanceState*>(description->instances))
            DestroyInstance(*instance);
        return FMOD_OK;
    });
}

FMOD_RESULT EventDescription::getInstanceCount(int* count)
{
    // Does not refresh the instances, so a released one still counts until an update or a call on
    // it frees it.
    return WithState(this, Descriptions, [&](DescriptionState* description) {
        if (count)
            *count = static_cast<int>(description->instances.size());
        return FMOD_OK;
    });
}

// [SECTION] EventInstance

FMOD_RESULT EventInstance::start()
{
    // Always plays from the beginning: channels of an earlier start are stopped first, also in the
    // middle of a fade.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        StopChannels(*instance);
        const BankEvent& event = *instance->description->event;
        const std::vector<FMOD::Sound*>& sounds = instance->description->bank->sounds[event.id];
        FMOD::System* core = CoreOf(*instance);
        FMOD_RESULT result = FMOD_OK;
        for (std::size_t layer = 0; layer < event.layers.size() && layer < sounds.size(); ++layer)
        {
            FMOD::Channel* channel = nullptr;
            // Started paused, so that nothing is heard before loop count, position and volume are
            // set.
            const FMOD_RESULT played = core->playSound(sounds[layer], nullptr, true, &channel);
            // A failed layer does not hold back the others; the last failure becomes the result.
            if (played != FMOD_OK)
                result = played;
            // The null keeps channels[i] in step with event.layers[i], on which ApplyVolumes
            // depends.
            instance->channels.push_back(played == FMOD_OK ? channel : nullptr);
            if (!channel)
                continue;
            // -1 repeats without end until triggerCue() or a stop; 0 plays the layer once.
            channel->setLoopCount(event.layers[layer].loop ? -1 : 0);
            if (event.spatial)
            {
                channel->set3DMinMaxDistance(eventMinDistance, eventMaxDistance);
                channel->set3DAttributes(&instance->attributes.position, &instance->attributes.velocity);
            }
        }
        // A restart during a fade-out returns to full level.
        instance->fade = 1.0f;
        instance->state = FMOD_STUDIO_PLAYBACK_PLAYING;
        ApplyVolumes(*instance);
        // Released together once all are set up, or left paused if setPaused(true) came before the
        // start.
        for (FMOD::Channel* channel : instance->channels)
            if (channel)
                channel->setPaused(instance->paused);
        return result;
    });
}

FMOD_RESULT EventInstance::stop(FMOD_STUDIO_STOP_MODE mode)
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (mode != FMOD_STUDIO_STOP_IMMEDIATE && mode != FMOD_STUDIO_STOP_ALLOWFADEOUT)
            return FMOD_ERR_INVALID_PARAM;
        // Only a playing instance of an event with a fade time enters the stopping state; Refresh
        // then carries the fade to its end. Other valid requests go on to the immediate stop
        // below.
        if (mode == FMOD_STUDIO_STOP_ALLOWFADEOUT && instance->description->event->fadeOutMs > 0 &&
            instance->state == FMOD_STUDIO_PLAYBACK_PLAYING)
        {
            instance->state = FMOD_STUDIO_PLAYBACK_STOPPING;
            instance->fadeStart = std::chrono::steady_clock::now();
            return FMOD_OK;
        }
        if (instance->state != FMOD_STUDIO_PLAYBACK_STOPPED || !instance->channels.empty())
            StopNow(*instance);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::release()
{
    // A stopped instance is freed now. One still sounding is only marked, keeps its handle, and is
    // freed when it ends or is stopped, so a looping event plays on until then.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        instance->released = true;
        if (instance->state == FMOD_STUDIO_PLAYBACK_STOPPED)
            DestroyInstance(*instance);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::setPaused(bool paused)
{
    // The flag is kept even without channels, and start() applies it.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        instance->paused = paused;
        for (FMOD::Channel* channel : instance->channels)
            if (channel)
                channel->setPaused(paused);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::getPaused(bool* paused)
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (paused)
            *paused = instance->paused;
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::getPlaybackState(FMOD_STUDIO_PLAYBACK_STATE* state)
{
    // The lookup has already refreshed the instance, so an event whose layers have ended reads as
    // stopped without waiting for update().
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (state)
            *state = instance->state;
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::setVolume(float volume)
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        // Negative, infinite and NaN volumes all become 0.
        instance->volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
        ApplyVolumes(*instance);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::getVolume(float* volume, float* finalVolume)
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (volume)
            *volume = instance->volume;
        // Covers volume and fade but not layer volumes or parameters: 0.8 halfway through a fade
        // gives 0.4.
        if (finalVolume)
            *finalVolume = instance->state == FMOD_STUDIO_PLAYBACK_STOPPED ? 0.0f : instance->volume * instance->fade;
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::setParameterValue(const char* name, float value)
{
    // The value is stored as given and clamped only when used, and it lasts across stops and
    // starts.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (!name || !std::isfinite(value))
            return FMOD_ERR_INVALID_PARAM;
        if (!FindParameter(*instance->description->event, name))
            return FMOD_ERR_PARAMETER_NOTFOUND;
        instance->parameters[name] = value;
        ApplyVolumes(*instance);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::getParameterValue(const char* name, float* value, float* finalValue)
{
    // value is the stored or default number, finalValue the same one clamped to the parameter's
    // range.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (!name)
            return FMOD_ERR_INVALID_PARAM;
        const BankParameter* parameter = FindParameter(*instance->description->event, name);
        if (!parameter)
            return FMOD_ERR_PARAMETER_NOTFOUND;
        auto found = instance->parameters.find(name);
        if (value)
            *value = found == instance->parameters.end() ? parameter->defaultValue : found->second;
        if (finalValue)
            *finalValue = FinalValue(*instance, *parameter);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::set3DAttributes(const FMOD_3D_ATTRIBUTES* attributes)
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (!attributes)
            return FMOD_ERR_INVALID_PARAM;
        // Kept for every event, so that attributes set before start() reach the channels made
        // there.
        instance->attributes = *attributes;
        if (instance->description->event->spatial)
            for (FMOD::Channel* channel : instance->channels)
                if (channel)
                    channel->set3DAttributes(&attributes->position, &attributes->velocity);
        return FMOD_OK;
    });
}

FMOD_RESULT EventInstance::setTimelinePosition(int position)
{
    // Moves all current layers to the same offset. Nothing is remembered, so without channels it
    // has no effect on a later start.
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        if (position < 0)
            return FMOD_ERR_INVALID_PARAM;
        for (FMOD::Channel* channel : instance->channels)
            if (channel)
                channel->setPosition(static_cast<unsigned int>(position), FMOD_TIMEUNIT_MS);
        return FMOD_OK;
    });
}

// Takes the loops off so that layers run out to their end, after which Refresh marks the instance
// stopped. The next start() sets the loops again.
FMOD_RESULT EventInstance::triggerCue()
{
    return WithState(this, LiveInstance, [&](InstanceState* instance) {
        for (FMOD::Channel* channel : instance->channels)
            if (channel)
                channel->setLoopCount(0);
        return FMOD_OK;
    });
}
} // namespace FMOD::Studio
