#include "vesperengines/components/imagefade.h"

#include "systems/core/serialization/dataobject.h"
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
    if (!imagePath.empty())
        image = LoadTexture(imagePath);
    if (!nowLoadingPath.empty())
        nowLoadingImage = LoadTexture(nowLoadingPath);
    // [plug-in binding] the guarded call of the plug-in's wake follows here.
}

// [SECTION] Fades

void ImageFade::disable()
{
    if (sRend != nullptr && sRend->IsEnabled())
        sRend->SetIsEnabled(false);
}

void ImageFade::startFade()
{
    currTimer = fadeDuration;
    fadeActive = true;
}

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
    for (const DataObject* child : data.getChildren())
    {
        if (child->name == imageChild)
        {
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

void ImageFade::editorVarCallback(const ClassMemberVarData&)
{
    if (image != nullptr)
        imagePath = image->GetFilePath();
    if (nowLoadingImage != nullptr)
        nowLoadingPath = nowLoadingImage->GetFilePath();
}
