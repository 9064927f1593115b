/*
 * Loads a font through SceneServices, using its file path as its name.
 */
#include "systems/graphics/font.h"

#include "vesperengines/sceneservices.h"

void Font::AfterFilePathChanged()
{
}

bool Font::OnLoad()
{
    fontName = GetFilePath();
    SceneServices::Get().LoadFont(fontName);
    return true;
}

void Font::OnUnload()
{
}
