#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class AudioSource;
class MeshRenderer;
class ParticleEmitter;
class Transform;
struct TexShader;

// A respawn point whose four pillars light up and pulse once the player has reached it. The
// plug-in fills the references and the pulse values on waking; here they all start at zero.
class Checkpoint : public Behaviour
{
public:
    Checkpoint() = default;

protected:
    friend struct LevelTypeRegistration;

    // The plug-in's; OnEnabled passes its failures on, the others are guarded.
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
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

public:
    bool silent = false;
    // The child "SpawnRotation"'s transform; not owned, like every pointer below.
    Transform* referenceRotation = nullptr;
    AudioSource* audioSrc = nullptr;
    ParticleEmitter* particleEmitter = nullptr;
    MeshRenderer* mesh = nullptr;
    // The materials of the children "Pillar1" to "Pillar4".
    TexShader* pillar1_Mesh = nullptr;
    TexShader* pillar2_Mesh = nullptr;
    TexShader* pillar3_Mesh = nullptr;
    TexShader* pillar4_Mesh = nullptr;
    bool activated = false;
    // The player has been here; the pulse runs while it is set.
    bool played = false;
    // Seconds into the current half of the pulse, and a half's length.
    float colorModulate = 0.0f;
    float maxColorModulate = 0.0f;
    // Towards glowColor when set.
    bool modulate = false;
    float initialColor = 0.0f;
    float glowColor = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(Checkpoint, "class Checkpoint");
};
