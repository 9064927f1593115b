#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/gameplayenums.h"

// Names the level whose music and ambience play; the music is the plug-in's. Every method is
// guarded, OnEnabled too.
class AudioController : public Behaviour
{
public:
    AudioController() = default;

    // Silences (true) or restores (false) the level's studio event instances; the sound layer
    // calls it when it pauses and resumes all channels, with or without a controller in the level.
    static void SetAudioInstancedPaused(bool paused);

protected:
    friend struct LevelTypeRegistration;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnDestroy() override;

public:
    // ACLVL_NONE selects the blank music and ambience.
    AC_LEVELREFERENCE currentLevelCode = ACLVL_NONE;

    VESPER_GAMEPLAY_COMPONENT(AudioController, "class AudioController");
};
