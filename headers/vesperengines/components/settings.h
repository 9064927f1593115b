#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class Checkbox;
class PlayerProfile;
class Slider;

// The options screen. When it starts it finds its widgets by their objects' names, shows the
// player profile in them and applies full screen and the four volumes; its widgets' events call
// Save, AudioUpdate and FullscreenUpdate by name. All of it is program code: the plug-in's slots
// for the class are empty.
class Settings : public Behaviour
{
public:
    Settings() = default;

    // Copies the widgets into the profile, applies full screen when the box differs from what was
    // last applied, sets the four groups and writes the profile file. A widget that was not bound
    // leaves its profile values and its group as they were.
    void Save();
    // The four groups and the four static volumes from the sliders; the profile is not touched.
    void AudioUpdate();
    // The window follows the full-screen box; neither the profile nor appliedFullScreen change.
    void FullscreenUpdate();

    // The full-screen state Start or Save last applied to the window, shared by every options
    // screen and kept across level changes.
    static inline bool appliedFullScreen = false;

private:
    friend struct MenuTypeRegistration;
    friend struct SettingsTestAccess;

    // Binds the widgets and shows and applies the profile, then calls the plug-in's Start.
    void Start() override;
    void Awake() override;
    void OnEnabled() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionPersist2D(const Collision2D& collision) override;
    void OnCollisionExit2D(Collider2D& collider) override;
    void OnGhostCollisionEnter2D(Collider2D& collider) override;
    void OnGhostCollisionPersist2D(Collider2D& collider) override;
    void OnGhostCollisionExit2D(Collider2D& collider) override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // A volume: its slider, the slider's object, the profile member it shows, the static volume
    // and the channel group it sets.
    struct VolumeOption
    {
        Slider* Settings::*slider;
        const char* object;
        float PlayerProfile::*stored;
        float* applied;
        const char* group;
    };
    static const VolumeOption volumeOptions[4];

    // Widgets of the same level, not owned; bound by Start. The gamma slider has no behaviour here.
    Slider* gammaSlider = nullptr;
    Checkbox* fullscreenCheckbox = nullptr;
    Slider* masterSlider = nullptr;
    Slider* bgmSlider = nullptr;
    Slider* sfxSlider = nullptr;
    Slider* voiceSlider = nullptr;
    Checkbox* xAxisCheckbox = nullptr;
    Checkbox* yAxisCheckbox = nullptr;
    Slider* xSensitivitySlider = nullptr;
    Slider* ySensitivitySlider = nullptr;
    Slider* xGuidingSlider = nullptr;
    Slider* yGuidingSlider = nullptr;

    VESPER_GAMEPLAY_COMPONENT(Settings, "class Settings");
};
