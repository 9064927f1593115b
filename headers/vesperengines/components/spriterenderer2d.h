#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/canvaswidget.h"

#include <string>

// One texture drawn flat on the canvas, optionally mirrored left to right.
class SpriteRenderer2D : public CanvasWidget
{
public:
    SpriteRenderer2D() = default;
    SpriteRenderer2D(const SpriteRenderer2D&) = default;
    SpriteRenderer2D& operator=(const SpriteRenderer2D&) = default;
    ~SpriteRenderer2D() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;
    // No texture for an empty path, else the texture of path; the path is kept.
    void setSprite(const std::string& path);
    // The texture and its file path; null clears both.
    void setSprite(Texture* texture);
    Mtx44 getTransformMatrix() const;

    Texture* sprite = nullptr;
    std::string spritePath;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnStart() override;
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(SpriteRenderer2D, "class SpriteRenderer2D");
};
