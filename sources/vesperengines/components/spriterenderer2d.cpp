/*
 * Draws a sprite as a flat quad on a canvas and keeps the texture and its path in step. On start
 * it claims its widget slot, and inside a level it then joins the canvas and loads the texture
 * from the stored path.
 */
#include "vesperengines/components/spriterenderer2d.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void SpriteRenderer2D::VirtualOnStart()
{
    ClaimWidgetSlot("No multiple renderers allowed");
    if (!InLevel())
        return;
    AttachToCanvas();
    setSprite(spritePath);
}

void SpriteRenderer2D::VirtualOnDestroy()
{
    // Mirrors the start: outside a level nothing was attached there.
    if (InLevel())
        DetachFromTree(children);
}

void SpriteRenderer2D::setSprite(const std::string& path)
{
    // An empty path clears the sprite without asking the asset engine for anything.
    sprite = path.empty() ? nullptr : AssetEngine::Load<Texture>(path);
    spritePath = path;
}

void SpriteRenderer2D::setSprite(Texture* texture)
{
    sprite = texture;
    spritePath = texture != nullptr ? texture->GetFilePath() : std::string();
}

Mtx44 SpriteRenderer2D::getTransformMatrix() const
{
    return GetGameObject()->GetTransform()->getTransformMatrix();
}

void SpriteRenderer2D::render(Canvas* canvas)
{
    // Without a texture or a canvas nothing is drawn and the blend state is left alone.
    if (sprite == nullptr || canvas == nullptr)
        return;
    UseWidgetBlending();
    const Transform* t = GetGameObject()->GetTransform();
    const Vec3D& p = t->GetWorldPosition();
    DrawFlatQuad(t->getTransformMatrix(), Vec2D(p.x, p.y), *sprite, color, flipX, *canvas, false);
}

void SpriteRenderer2D::setColor(float r, float g, float b, float a)
{
    color = Color(r, g, b, a);
}

void SpriteRenderer2D::editorVarCallback(const ClassMemberVarData&)
{
    // The parent is settled first, because the sorting that follows works within it.
    reparent();
    ResortInParent();
}
