// Checkpoints: the respawn marker, the chime and particles of the first visit, and the glow that
// pulses from then on.

#include "dllbodies.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/materials.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <string>

namespace
{
// Awake resets the state, collects the audio source and the glowing materials, and darkens them.
// The first ghost collision with an object that has a ThirdPersonController sets played, and that
// flag does two jobs: it blocks further visits and lets Update animate the glow. Update then ramps
// one shared glow value up and down over the checkpoint's mesh and its pillars. Pieces that were
// not found stay null and are passed over by the helpers.
constexpr const char* sourceFile = "gamedll\\dllproject\\checkpoint.cpp";

// The glow is the emission of a mesh's second material; a texture set without one does not glow.
void SetGlow(TexShader* shader, float value)
{
    if (shader != nullptr && shader->texVec.size() > 1)
        shader->texVec[1].emission = value;
}

// Passes a missing mesh on as a null shader, which SetGlow accepts, so callers can chain the two
// without checks.
TexShader* ShaderOf(MeshRenderer* mesh)
{
    return mesh != nullptr ? mesh->GetTextureShader(0) : nullptr;
}

// Gives the address of the field rather than its value, so Awake can fill the right pillar
// whatever order the children come in. Null means the child is not a pillar.
TexShader** PillarField(Checkpoint* self, const std::string& name)
{
    if (name == "Pillar1")
        return &self->pillar1_Mesh;
    if (name == "Pillar2")
        return &self->pillar2_Mesh;
    if (name == "Pillar3")
        return &self->pillar3_Mesh;
    if (name == "Pillar4")
        return &self->pillar4_Mesh;
    return nullptr;
}

float EaseInOut(float x)
{
    return x <= 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (x - 1.0f) * (x - 1.0f);
}
} // namespace

void Checkpoint_Awake(Checkpoint* self)
{
    GameObject* owner = self->GetGameObject();
    self->played = false;
    self->audioSrc = owner->GetComponent<AudioSource>();
    self->mesh = owner->GetComponent<MeshRenderer>();
    self->colorModulate = 0.0f;
    self->initialColor = 0.0f;
    self->modulate = true;
    // Seconds of scaled time for one ramp, so a full pulse up and down takes six.
    self->maxColorModulate = 3.0f;
    self->glowColor = 1.5f;

    // A designer sees once which pieces the checkpoint lacks; what needs them is skipped.
    std::string missing;
    if (self->audioSrc != nullptr)
        self->audioSrc->setVolume(0.35f);
    else
        missing += " an AudioSource";
    if (self->mesh != nullptr)
        SetGlow(ShaderOf(self->mesh), self->initialColor);
    else
        missing += " a MeshRenderer";
    for (GameObject* child : owner->GetChildrens())
    {
        TexShader** field = PillarField(self, child->GetName());
        if (field == nullptr)
            continue;
        *field = ShaderOf(child->GetComponent<MeshRenderer>());
        if (*field == nullptr || (*field)->texVec.size() < 2)
            missing += " a glowing mesh on " + child->GetName();
        SetGlow(*field, self->initialColor);
    }
    if (!missing.empty())
    {
        const std::string text = "Checkpoint \"" + owner->GetName() + "\" lacks" + missing;
        Debug::Log(Debug::Message, text.c_str(), "Checkpoint_Awake", sourceFile, __LINE__);
    }
}

void Checkpoint_Start(Checkpoint* self)
{
    for (GameObject* child : self->GetGameObject()->GetChildrens())
    {
        // The child only lends its transform as the reference rotation; it is switched off, and
        // the first match ends the search.
        if (child->GetName() != "SpawnRotation")
            continue;
        self->referenceRotation = child->GetTransform();
        if (child->GetIsActive())
            child->SetActive(false);
        return;
    }
}

void Checkpoint_Update(Checkpoint* self)
{
    if (!self->played || self->mesh == nullptr)
        return;
    // With 0.75 of 3 seconds gone, e is 0.125: the glow is 0.1875 on the way up and 1.3125 on the
    // way down.
    const float e = EaseInOut(self->colorModulate / self->maxColorModulate);
    const float glow = self->modulate ? self->initialColor + (self->glowColor - self->initialColor) * e
                                      : self->glowColor + (self->initialColor - self->glowColor) * e;
    SetGlow(ShaderOf(self->mesh), glow);
    for (TexShader* pillar : {self->pillar1_Mesh, self->pillar2_Mesh, self->pillar3_Mesh, self->pillar4_Mesh})
        SetGlow(pillar, glow);
    self->colorModulate += Time::GetTime().GetScaledDeltaTime();
    // One ramp ends on the value the next begins with, so flipping the direction while restarting
    // the clock causes no visible jump.
    if (self->colorModulate >= self->maxColorModulate)
    {
        self->colorModulate = 0.0f;
        self->modulate = !self->modulate;
    }
}

void Checkpoint_OnGhostCollisionEnter3D(Checkpoint* self, Collider3D& other)
{
    const GameObject* visitor = other.GetGameObject();
    if (self->played || visitor == nullptr || visitor->GetComponent<ThirdPersonController>() == nullptr)
        return;
    // The silent flag mutes the chime only; particles and glow still start.
    if (self->audioSrc != nullptr && !self->silent)
        self->audioSrc->play();
    for (GameObject* child : self->GetGameObject()->GetChildrens())
    {
        // Matches any name beginning with Pillar. The emitter is looked for on the pillar's first
        // child, so a pillar without children must be skipped before front() is called.
        if (child->GetName().compare(0, 6, "Pillar") != 0 || child->GetChildrens().empty())
            continue;
        if (auto* particles = child->GetChildrens().front()->GetComponent<ParticleEmitterVolume>())
            particles->Play = true;
    }
    self->played = true;
}
