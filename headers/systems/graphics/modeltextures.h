#pragma once

#include <string>

class Model;
class Texture;

// The texture a model file names: the renderer's registered one, else the asset below the
// model's folder (registered with the renderer when there is one); null when neither exists.
Texture* FindModelTexture(const std::string& modelDir, const std::string& fileName);
// Renders the model's thumbnail when a renderer exists, then reads path's ".meta" next to it:
// the GL name of the 128 x 128 thumbnail texture, 0 when missing, undecodable or another size.
unsigned int LoadModelThumbnail(Model& model, const std::string& path);
// The 128 x 128 RGB thumbnail texture of a ".meta" file; 0 when it is missing, of another size or there is no GL.
unsigned int LoadThumbnail(const std::string& metaPath);
// Puts a loaded model into the renderer's model registry under its asset path; nothing
// without a renderer.
void RegisterLoadedModel(Model& model);
// The asset path of a material's texture; empty without one.
std::string TextureAssetPath(const Texture* texture);
// The GL name of a texture; 0 for null.
unsigned int TextureName(const Texture* texture);
