// The image fade: an image between two colours and two scales, the events at its end, and for a
// loading fade the "Now Loading..." screen and the level load.

#include "dllbodies.h"
#include "transition.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textalignment.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/transform.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\imagefade.cpp";

// How long "Now Loading..." stays up before the level is asked for, in the frame's real time.
constexpr float loadingWait = 0.75f;

// The black backdrop of the loading screen covers the whole working area of its canvas, which
// the canvas spreads over the window whatever its size: smaller, the old frame shows at its sides.
void CoverCanvas(SpriteRenderer2D& backdrop)
{
    const Canvas* canvas = backdrop.getCanvas();
    const Texture* image = backdrop.sprite;
    if (canvas == nullptr || image == nullptr || image->width <= 0 || image->height <= 0)
        return;
    backdrop.GetGameObject()->GetTransform()->SetLocalScale(canvas->workingResolution.x / static_cast<float>(image->width),
                                                            canvas->workingResolution.y / static_cast<float>(image->height),
                                                            1.0f);
}

void ShowLoadingScreen(ImageFade* self)
{
    GameObject* backdrop = GameObject::InstantiateEmpty("Empty GameObject");
    backdrop->GetTransform()->SetLocalScale(100.0f, 100.0f, 1.0f);
    auto* black = backdrop->AddComponent<SpriteRenderer2D>();
    if (black != nullptr)
    {
        black->setSprite("data/images/default.png");
        black->color.r = black->color.g = black->color.b = 0.0f;
        CoverCanvas(*black);
    }

    GameObject* label = GameObject::InstantiateEmpty("Empty GameObject");
    auto* text = label->AddComponent<TextRenderer>();
    std::cout << "Text rend = " << text << " | go = " << label << '\n';
    std::cout << "| loadingLogo: " << label << '\n';
    if (text != nullptr)
    {
        // The font first: the renderer takes no text before it has one.
        text->setFont("data/fonts/LoadingFont.ttf");
        // Without the font the label stays empty; the level still loads.
        try
        {
            text->setText("Now Loading...");
        }
        catch (const std::exception& error)
        {
            const std::string line = std::string("The loading label has no text: ") + error.what();
            Debug::Log(Debug::Message, line.c_str(), "ImageFade_Update", sourceFile, __LINE__);
        }
        text->setFontSize(96.0f);
        text->setVerticalAlignment(TextAlignment::CenterAlign);
        text->setHorizontalAlignment(TextAlignment::CenterAlign);
    }
    label->GetTransform()->SetLocalPosition(self->loadingImagePosition.x, self->loadingImagePosition.y, 0.0f);
}
} // namespace

void ImageFade_Start(ImageFade* self)
{
    GameObject* owner = self->GetGameObject();
    if (!self->imagePath.empty())
    {
        self->sRend = owner->GetComponent<SpriteRenderer2D>();
        if (self->sRend == nullptr)
            self->sRend = owner->AddComponent<SpriteRenderer2D>();
        if (self->sRend != nullptr)
            self->sRend->setSprite(self->imagePath);
    }
    if (self->sRend == nullptr)
    {
        // Said once here; the fade still runs its timer, end events and level load.
        const std::string text = "ImageFade on \"" + owner->GetName() + "\" has no sprite; its image is not shown";
        Debug::Log(Debug::Message, text.c_str(), "ImageFade_Start", sourceFile, __LINE__);
    }
    if (self->onAwake)
    {
        self->startFade();
        return;
    }
    if (self->sRend != nullptr)
        self->sRend->color.a = 0.0f;
    self->currTimer = -1.0f;
}

// A fade runs from its start to its end on the frame time as it comes: a frame longer than what
// is left ends it at its end colour and scale, and its end events ring once. A loading fade then
// shows the loading screen for the loading wait, counted on the same clock so it lasts as long at
// every frame rate, and asks for its level once, in the frame the wait runs out; the last frame
// stays on screen while the level loads.
void ImageFade_Update(ImageFade* self)
{
    if (self->fadeActive)
    {
        self->currTimer = CountDown(self->currTimer, Time::GetTime().GetDeltaTime());
        if (self->sRend != nullptr)
        {
            const float r = ShareLeft(self->currTimer, self->fadeDuration);
            Color& color = self->sRend->color;
            color.r = self->endColor.r + (self->startColor.r - self->endColor.r) * r;
            color.g = self->endColor.g + (self->startColor.g - self->endColor.g) * r;
            color.b = self->endColor.b + (self->startColor.b - self->endColor.b) * r;
            color.a = self->endColor.a + (self->startColor.a - self->endColor.a) * r;
            const float s = self->endScale + (self->startScale - self->endScale) * r;
            self->GetGameObject()->GetTransform()->SetLocalScale(s, s, s);
        }
        if (self->currTimer > 0.0f)
            return;
        FireFunctionEvents(self->fadeEndCallback);
        self->fadeActive = false;
        if (self->loadPending)
        {
            ShowLoadingScreen(self);
            self->currTimer = loadingWait;
        }
        return;
    }
    if (!self->loadPending)
        return;
    self->currTimer = CountDown(self->currTimer, Time::GetTime().GetDeltaTime());
    if (self->currTimer > 0.0f)
        return;
    self->loadPending = false;
    CanvasSystem::disabled = false;
    LevelManager::LoadLevel(self->levelToLoad);
}
