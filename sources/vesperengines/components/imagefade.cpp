/*
 * Keeps two textures, the image and the loading picture, in step with their stored paths, and
 * starts the fades that the plug-in slots run alongside. The paths are what gets read and saved;
 * the textures are loaded from them on unserialize and again on Awake, and an edit copies the path
 * back from the texture. The remaining hooks only hand their calls on to their slots. Starting a
 * fade just sets the timer and flags.
 */
#include "vesperengines/components/imagefade.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/engines/dllstubs.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/spriterenderer2d.h"

namespace
{
constexpr const char* loadingChild = "loading";
constexpr const char* imageChild = "image";
constexpr const char* pathKey = "filepath";

// The texture of path; null, and nothing logged, for no path.
Texture* LoadTexture(const std::string& path)
{
    return path.empty() ? nullptr : AssetEngine::Load<Texture>(path);
}
} // namespace

// [SECTION] Hooks

void ImageFade::Awake()
{
    // The path is tested here as well because LoadTexture gives null for an empty one: without the
    // test, a texture set directly and not by path would be lost on waking.
    if (!imagePath.empty())
        image = LoadTexture(imagePath);
    if (!nowLoadingPath.empty())
        nowLoadingImage = LoadTexture(nowLoadingPath);
    // Called last, so the slot already finds both textures loaded.
    DLLStub<dllslot::ImageFade_Awake>::Call(this);
}

void ImageFade::OnEnabled()
{
    DLLStub<dllslot::ImageFade_OnEnabled>::Call(this);
}

void ImageFade::Start()
{
    DLLStub<dllslot::ImageFade_Start>::Call(this);
}

void ImageFade::Update()
{
    DLLStub<dllslot::ImageFade_Update>::Call(this);
}

void ImageFade::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::ImageFade_OnCollisionEnter2D>::Call(this, collision);
}

void ImageFade::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::ImageFade_OnCollisionPersist2D>::Call(this, collision);
}

void ImageFade::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ImageFade_OnCollisionExit2D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionEnter2D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionPersist2D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionExit2D>::Call(this, collider);
}

void ImageFade::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::ImageFade_OnCollisionEnter3D>::Call(this, collision);
}

void ImageFade::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ImageFade_OnCollisionPersist3D>::Call(this, collision);
}

void ImageFade::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ImageFade_OnCollisionExit3D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ImageFade::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ImageFade_OnGhostCollisionExit3D>::Call(this, collider);
}

void ImageFade::OnApplicationClose()
{
    DLLStub<dllslot::ImageFade_OnApplicationClose>::Call(this);
}

void ImageFade::OnDisabled()
{
    DLLStub<dllslot::ImageFade_OnDisabled>::Call(this);
}

void ImageFade::OnDestroy()
{
    DLLStub<dllslot::ImageFade_OnDestroy>::Call(this);
}

// [SECTION] Fades

void ImageFade::disable()
{
    // The renderer is optional, and one that is already off is not switched off a second time.
    if (sRend != nullptr && sRend->IsEnabled())
        sRend->SetIsEnabled(false);
}

// Starts from the full duration each time, so a call during a running fade begins it anew.
void ImageFade::startFade()
{
    currTimer = fadeDuration;
    fadeActive = true;
}

// A load is a fade with two more marks: the pending flag on this component and the canvas flag,
// which is static and so is not limited to this component.
void ImageFade::startLoad()
{
    startFade();
    loadPending = true;
    CanvasSystem::disabled = true;
}

// [SECTION] Saved form and editing

void ImageFade::onSerialize(DataObject& data)
{
    DataObject& loading = data.createChild();
    loading.name = loadingChild;
    // A typed path, or one whose texture did not load, is kept rather than saved as empty.
    loading.set(pathKey, nowLoadingImage != nullptr ? nowLoadingImage->GetFilePath() : nowLoadingPath);
}

void ImageFade::onUnserialize(const DataObject& data)
{
    // Children are matched by name, so their order does not matter. If a name occurs twice the
    // later child wins, and a name that is absent leaves its path and texture alone.
    for (const DataObject* child : data.getChildren())
    {
        if (child->name == imageChild)
        {
            // A child without a path clears the path and, through LoadTexture, the texture too.
            imagePath = child->get(pathKey, "");
            image = LoadTexture(imagePath);
        }
        else if (child->name == loadingChild)
        {
            nowLoadingPath = child->get(pathKey, "");
            nowLoadingImage = LoadTexture(nowLoadingPath);
        }
    }
}

// Awake loads by path, so the paths must follow a newly picked texture or the next wake would
// bring the old one back. A null texture leaves its path untouched, which keeps a path whose
// texture did not load.
void ImageFade::editorVarCallback(const ClassMemberVarData&)
{
    if (image != nullptr)
        imagePath = image->GetFilePath();
    if (nowLoadingImage != nullptr)
        nowLoadingPath = nowLoadingImage->GetFilePath();
}
