/*
 * Connects the options screen with the player profile, the audio groups and the window. Start
 * finds the widgets by object name, shows the stored values in them and applies those values;
 * AudioUpdate and FullscreenUpdate apply the widgets' current values without storing them; Save
 * copies the widgets into the profile, applies what is needed and writes the file. A widget that
 * was not found stays null, and its option keeps the stored value. Mouse and gamepad share one
 * widget per option, so both Start and Save derive one device's value from the other's.
 */
#include "vesperengines/components/settings.h"

#include "systems/audio/audiosystem.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/dllstubs.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/gameobject.h"

#include <string>

namespace
{
// The gamepad turns this many times faster than the mouse at the same setting.
constexpr float gamepadSensitivityFactor = 3.5f;

// The overloads are chosen by the pointer's static type and never read the pointer, so BindWidget
// can name the kind of a widget that is null.
const char* WidgetKind(const Checkbox*)
{
    return "Checkbox";
}

const char* WidgetKind(const Slider*)
{
    return "Slider";
}

// The widget of type W on the object named name, or null, logged with the name, when the level
// has no such object or the object no such widget.
template<class W>
W* BindWidget(const char* name)
{
    GameObject* object = GameObject::Find(name);
    // Both failures end as a null widget; object still tells them apart when the message is built.
    W* widget = object != nullptr ? object->GetComponent<W>() : nullptr;
    if (widget == nullptr)
    {
        const std::string message = object == nullptr
                                        ? std::string("The options screen has no object named \"") + name + "\"; its option is not shown"
                                        : std::string("The options screen's object \"") + name + "\" has no " +
                                              WidgetKind(widget) + "; its option is not shown";
        Debug::Log(Debug::Warning, message.c_str(), "Settings::Start", __FILE__, __LINE__);
    }
    return widget;
}

// The pointer leads into the engine's own profile, so writes through it change the live settings
// at once. It is null while no engine exists.
PlayerProfile* Profile()
{
    return GameEngine::gameEngine != nullptr ? &GameEngine::gameEngine->profile : nullptr;
}
} // namespace

// The groups are independent, so one order serves Start, Save and AudioUpdate.
const Settings::VolumeOption Settings::volumeOptions[4] = {
    {&Settings::masterSlider, "a_Master_Slider", &PlayerProfile::masterVol, &AudioSystem::masterVolume, "Master"},
    {&Settings::bgmSlider, "a_Slider2", &PlayerProfile::bgmVol, &AudioSystem::bgmVolume, "BGM"},
    {&Settings::sfxSlider, "a_Slider3", &PlayerProfile::sfxVol, &AudioSystem::sfxVolume, "SFX"},
    {&Settings::voiceSlider, "a_Slider4", &PlayerProfile::voiceVol, &AudioSystem::voiceVolume, "Voice"},
};

// [SECTION] Showing and applying the profile

void Settings::Start()
{
    // Without a profile nothing is bound or applied, yet the plug-in slot at the end is still
    // called.
    if (PlayerProfile* profile = Profile())
    {
        // A missing widget only goes unshown: the profile is still applied and made one for both devices.
        fullscreenCheckbox = BindWidget<Checkbox>("d_Fullscreen_Checkbox");
        if (fullscreenCheckbox != nullptr)
            fullscreenCheckbox->active = profile->fullScreen;
        VesperEngine::ToggleFullScreen(profile->fullScreen);
        // Remembers the mode last applied from the profile, so Save switches the window only when
        // the choice differs.
        appliedFullScreen = profile->fullScreen;

        for (const VolumeOption& volume : volumeOptions)
        {
            // A reference to the member itself, so the binding below stores the slider in this
            // component.
            Slider*& slider = this->*volume.slider;
            const float value = profile->*volume.stored;
            slider = BindWidget<Slider>(volume.object);
            // Written directly rather than through setValue, so showing the stored volume fires no
            // change events and is not clamped to the slider's range.
            if (slider != nullptr)
                slider->currValue = value;
            *volume.applied = value;
            AudioSystem::setChannelGroupVolume(volume.group, value);
        }

        // For inversion the gamepad's stored value leads and the mouse takes it over; for
        // sensitivity and guiding it is the mouse's value that leads.
        xAxisCheckbox = BindWidget<Checkbox>("g_xAxis_Checkbox");
        if (xAxisCheckbox != nullptr)
            xAxisCheckbox->active = profile->crtlerHoriInverted;
        profile->mseHoriInverted = profile->crtlerHoriInverted;
        yAxisCheckbox = BindWidget<Checkbox>("g_yAxis_Checkbox");
        if (yAxisCheckbox != nullptr)
            yAxisCheckbox->active = profile->crtlerVertInverted;
        profile->mseVertInverted = profile->crtlerVertInverted;

        xSensitivitySlider = BindWidget<Slider>("g_xSensitivity_Slider");
        if (xSensitivitySlider != nullptr)
            xSensitivitySlider->currValue = profile->mseHoriSensitivity;
        // A mouse sensitivity of 2 gives the gamepad 7.
        profile->crtlerHoriSensitivity = profile->mseHoriSensitivity * gamepadSensitivityFactor;
        ySensitivitySlider = BindWidget<Slider>("g_ySensitivity_Slider");
        if (ySensitivitySlider != nullptr)
            ySensitivitySlider->currValue = profile->mseVertSensitivity;
        profile->crtlerVertSensitivity = profile->mseVertSensitivity * gamepadSensitivityFactor;

        xGuidingSlider = BindWidget<Slider>("g_xGuiding_Slider");
        if (xGuidingSlider != nullptr)
            xGuidingSlider->currValue = profile->mouseHoriMasterGuidingMul;
        // Guiding is copied as it is, without the gamepad factor.
        profile->crtlHoriMasterGuidingMul = profile->mouseHoriMasterGuidingMul;
        yGuidingSlider = BindWidget<Slider>("g_yGuiding_Slider");
        if (yGuidingSlider != nullptr)
            yGuidingSlider->currValue = profile->mouseVertMasterGuidingMul;
        profile->crtlVertMasterGuidingMul = profile->mouseVertMasterGuidingMul;
    }
    DLLStub<dllslot::Settings_Start>::Call(this);
}

// Each option is guarded by its own widget, so a partly built screen saves what it has and leaves
// the rest of the profile unchanged. The file is written on every call, even when no value
// differs.
void Settings::Save()
{
    PlayerProfile* profile = Profile();
    if (profile == nullptr)
        return;
    if (fullscreenCheckbox != nullptr)
    {
        profile->fullScreen = fullscreenCheckbox->active;
        // Compared with the last mode applied by Start or Save, not with the window itself; a
        // preview from FullscreenUpdate does not count.
        if (profile->fullScreen != appliedFullScreen)
        {
            appliedFullScreen = profile->fullScreen;
            VesperEngine::ToggleFullScreen(profile->fullScreen);
        }
    }
    // Stores each volume and sets its group. The values behind volume.applied are not written
    // here; Start and AudioUpdate do that.
    for (const VolumeOption& volume : volumeOptions)
        if (const Slider* slider = this->*volume.slider)
        {
            profile->*volume.stored = slider->currValue;
            AudioSystem::setChannelGroupVolume(volume.group, slider->currValue);
        }
    // The chained assignment gives both devices the same inversion, as Start does.
    if (xAxisCheckbox != nullptr)
        profile->crtlerHoriInverted = profile->mseHoriInverted = xAxisCheckbox->active;
    if (yAxisCheckbox != nullptr)
        profile->crtlerVertInverted = profile->mseVertInverted = yAxisCheckbox->active;
    if (xSensitivitySlider != nullptr)
    {
        profile->mseHoriSensitivity = xSensitivitySlider->currValue;
        // Derived again from the new mouse value, with the same factor as in Start, so the two
        // devices keep their ratio after a save.
        profile->crtlerHoriSensitivity = profile->mseHoriSensitivity * gamepadSensitivityFactor;
    }
    if (ySensitivitySlider != nullptr)
    {
        profile->mseVertSensitivity = ySensitivitySlider->currValue;
        profile->crtlerVertSensitivity = profile->mseVertSensitivity * gamepadSensitivityFactor;
    }
    if (xGuidingSlider != nullptr)
        profile->mouseHoriMasterGuidingMul = profile->crtlHoriMasterGuidingMul = xGuidingSlider->currValue;
    if (yGuidingSlider != nullptr)
        profile->mouseVertMasterGuidingMul = profile->crtlVertMasterGuidingMul = yGuidingSlider->currValue;

    // The writer goes through a temporary file renamed over the old one, so a failed write leaves
    // the old profile whole; the values stay in memory and the shut-down save tries again.
    if (!SavePlayerProfile(*profile, playerProfileFile))
    {
        const std::string message =
            std::string("The player profile could not be written to \"") + playerProfileFile + "\"; the old file is kept";
        Debug::Log(Debug::Error, message.c_str(), "Settings::Save", __FILE__, __LINE__);
    }
}

// Makes the current slider positions audible without touching the profile; only Save makes them
// lasting.
void Settings::AudioUpdate()
{
    for (const VolumeOption& volume : volumeOptions)
        if (const Slider* slider = this->*volume.slider)
            AudioSystem::setChannelGroupVolume(volume.group, slider->currValue);
    // As they are: a negative value stays negative here, only the groups make it 0.
    for (const VolumeOption& volume : volumeOptions)
        if (const Slider* slider = this->*volume.slider)
            *volume.applied = slider->currValue;
}

// Applies the checkbox at once but leaves the profile and appliedFullScreen alone, so Save still
// sees the choice as a change.
void Settings::FullscreenUpdate()
{
    if (fullscreenCheckbox != nullptr)
        VesperEngine::ToggleFullScreen(fullscreenCheckbox->active);
}

// [SECTION] Hooks: the plug-in's slots, all empty

void Settings::Awake()
{
    DLLStub<dllslot::Settings_Awake>::Call(this);
}

void Settings::OnEnabled()
{
    DLLStub<dllslot::Settings_OnEnabled>::Call(this);
}

void Settings::Update()
{
    DLLStub<dllslot::Settings_Update>::Call(this);
}

void Settings::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::Settings_OnCollisionEnter2D>::Call(this, collision);
}

void Settings::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::Settings_OnCollisionPersist2D>::Call(this, collision);
}

// Exit hands over the other collider instead of a Collision2D, so its slot takes a different
// argument from Enter and Persist.
void Settings::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Settings_OnCollisionExit2D>::Call(this, collider);
}

void Settings::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionEnter2D>::Call(this, collider);
}

void Settings::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionPersist2D>::Call(this, collider);
}

void Settings::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionExit2D>::Call(this, collider);
}

void Settings::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::Settings_OnCollisionEnter3D>::Call(this, collision);
}

void Settings::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Settings_OnCollisionPersist3D>::Call(this, collision);
}

void Settings::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Settings_OnCollisionExit3D>::Call(this, collider);
}

// The ghost hooks pass a collider in all three phases, never a Collision3D.
void Settings::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Settings::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Settings::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Settings_OnGhostCollisionExit3D>::Call(this, collider);
}

void Settings::OnApplicationClose()
{
    DLLStub<dllslot::Settings_OnApplicationClose>::Call(this);
}

void Settings::OnDisabled()
{
    DLLStub<dllslot::Settings_OnDisabled>::Call(this);
}

void Settings::OnDestroy()
{
    DLLStub<dllslot::Settings_OnDestroy>::Call(this);
}
