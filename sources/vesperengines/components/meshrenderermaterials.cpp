// The mesh renderer's material sets, light maps and the elements it saves itself.
#include "vesperengines/components/meshrenderer.h"

#include "systems/graphics/graphicengine.h"

#include "systems/core/reflection/numbertext.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace
{
// A whole decimal number, which may name a mesh element of any length.
bool IsWholeNumber(const std::string& text)
{
    // The empty test is needed because all_of is true for an empty range. Signs and spaces are
    // refused as well, so "120" passes while "-12" does not.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// stof's reading with stof's own refusal texts (the shared conversion reads through stod).
float ReadFloat(const std::string& text)
{
    try
    {
        return NumberText::Stof(text);
    }
    catch (const std::invalid_argument&)
    {
        throw std::invalid_argument("invalid stof argument");
    }
    catch (const std::out_of_range&)
    {
        throw std::out_of_range("stof argument out of range");
    }
}

// The attribute read as a float when present and not empty, else fallback.
float OptionalFloat(const DataObject& element, const char* key, float fallback)
{
    // A missing attribute and an empty one are treated alike. Text that is present but unreadable
    // does not fall back: the exception from ReadFloat goes on to the caller.
    const std::string text = element.get(key, "");
    return text.empty() ? fallback : ReadFloat(text);
}
} // namespace

// [SECTION] Material sets

void MeshRenderer::CreateTextureShader(int meshID)
{
    if (mModel == nullptr)
        return;
    const std::vector<Mesh*>& meshes = mModel->GetMeshes();
    const auto mesh = std::find_if(meshes.begin(), meshes.end(), [meshID](const Mesh* m) { return m->mID == meshID; });
    if (mesh == meshes.end())
        return;
    const std::vector<TexShader*>& instances = (*mesh)->m_MatInst;
    // The mesh must already hold an entry for this renderer, which registering with the model
    // provides. _ReinitAllMeshMaterials only replaces entries and adds none, so without one the
    // new set would never be reached from the mesh.
    if (std::none_of(instances.begin(), instances.end(), [this](const TexShader* t) { return t->meshRend == this; }))
        return;
    // One set per mesh ID. Returning here also leaves mMaterials untouched, so pointers to its
    // sets remain valid.
    if (GetTextureShader(meshID) != nullptr)
        return;
    mMaterials.push_back(ShaderPair{meshID, TexShader()});
    // Appending may have moved every pair: point all meshes again.
    _ReinitAllMeshMaterials(meshes);
}

void MeshRenderer::_ReinitAllMeshMaterials(const std::vector<Mesh*>& meshes)
{
    for (ShaderPair& pair : mMaterials)
        for (Mesh* mesh : meshes)
        {
            if (mesh->mID != pair.ID)
                continue;
            // The reference is to the mesh's own slot, so the assignment below changes what the
            // mesh points to and not just a local pointer.
            for (TexShader*& instance : mesh->m_MatInst)
            {
                if (instance->meshRend != this)
                    continue;
                // Only a set that the mesh owns is freed here. Sets inside mMaterials belong to
                // that vector, and clearing isMeshOwner below keeps a later pass from deleting one
                // of them.
                if (instance->isMeshOwner)
                    delete instance;
                instance = &pair.sdr;
                pair.sdr.meshRend = this;
                pair.sdr.isMeshOwner = false;
            }
        }
}

void MeshRenderer::AddMaterials(int meshID, Materials material)
{
    if (mModel == nullptr)
    {
        std::cout << "[ERROR]: - No models selected in the mesh renderer\n";
        return;
    }
    if (meshID < 0 || meshID >= static_cast<int>(mModel->GetMeshes().size()))
        std::cout << "[ERROR]: - Mesh not found\n";
    // The set must have been made by CreateTextureShader beforehand. Without it the layer is
    // reported and dropped.
    TexShader* set = GetTextureShader(meshID);
    if (set == nullptr)
    {
        std::cout << "[ERROR]: - TexShader not created, cannot be found \n";
        return;
    }
    set->texVec.push_back(material);
    // Layers are kept in order of type, and equal types keep the order in which they were added:
    // types 2, 0, 2 become 0, 2, 2 with the first 2 still ahead of the other. A layer's index can
    // therefore change with each addition, and pointers obtained earlier from GetMaterial should
    // not be kept across this call.
    std::stable_sort(set->texVec.begin(), set->texVec.end(),
                     [](const Materials& a, const Materials& b) { return a.type < b.type; });
}

void MeshRenderer::DetachMaterialSets()
{
    if (mModel == nullptr)
        return;
    for (Mesh* mesh : mModel->GetMeshes())
        for (TexShader*& instance : mesh->m_MatInst)
        {
            // Whether an entry is ours is decided by address, by comparing it with the sets now in
            // mMaterials. Entries owned by the mesh and those of other renderers do not match and
            // stay as they are.
            const bool mine = std::any_of(mMaterials.begin(), mMaterials.end(),
                                          [instance](const ShaderPair& pair) { return instance == &pair.sdr; });
            if (!mine)
                continue;
            // As Mesh::AddInstance makes it: empty and owned by the mesh.
            instance = new TexShader();
            // The replacement must name this renderer, since CreateTextureShader and
            // _ReinitAllMeshMaterials recognise its entries by meshRend. Marking it as owned by
            // the mesh lets the latter free it when a new set takes its place.
            instance->meshRend = this;
            instance->isMeshOwner = true;
        }
}

void MeshRenderer::DeleteAllMaterials()
{
    // The meshes must not keep pointers into the sets about to be freed.
    DetachMaterialSets();
    mMaterials.clear();
}

// Searches by mesh ID and returns null when the mesh has no set. The pointer leads into
// mMaterials, so it is good only until that vector grows or is cleared.
TexShader* MeshRenderer::GetTextureShader(int meshID)
{
    const auto found =
        std::find_if(mMaterials.begin(), mMaterials.end(), [meshID](const ShaderPair& p) { return p.ID == meshID; });
    return found == mMaterials.end() ? nullptr : &found->sdr;
}

// The index is a position in mMaterials, not a mesh ID: if sets were created for meshes 4 and then
// 7, index 1 gives the layers of mesh 7. An index out of range gives null.
std::vector<Materials>* MeshRenderer::GetMaterialVec(int index)
{
    if (index < 0 || index >= static_cast<int>(mMaterials.size()))
        return nullptr;
    return &mMaterials[static_cast<std::size_t>(index)].sdr.texVec;
}

const std::vector<Materials>* MeshRenderer::GetMaterialVecConst(const int& index) const
{
    if (index < 0 || index >= static_cast<int>(mMaterials.size()))
        return nullptr;
    return &mMaterials[static_cast<std::size_t>(index)].sdr.texVec;
}

// Null covers both a set index and a layer index out of range, so callers need a single test.
Materials* MeshRenderer::GetMaterial(int index, int layer)
{
    std::vector<Materials>* layers = GetMaterialVec(index);
    if (layers == nullptr || layer < 0 || layer >= static_cast<int>(layers->size()))
        return nullptr;
    return &(*layers)[static_cast<std::size_t>(layer)];
}

const Materials* MeshRenderer::GetMaterialConst(int index, int layer) const
{
    const std::vector<Materials>* layers = GetMaterialVecConst(index);
    if (layers == nullptr || layer < 0 || layer >= static_cast<int>(layers->size()))
        return nullptr;
    return &(*layers)[static_cast<std::size_t>(layer)];
}

void MeshRenderer::CopyDefaultTextureOver(const std::vector<Mesh*>&)
{
}

// [SECTION] Light maps

void MeshRenderer::SetLightMapTag(int meshID, int tag)
{
    // emplace leaves an existing entry alone, so the first tag given to a mesh holds until
    // DestroyLightMap empties the list.
    mLightMapTags.emplace(meshID, tag);
}

int MeshRenderer::GetLightMap(int meshID)
{
    // Two lookups in a row: the mesh gives its tag, and the tag gives the loaded map. A mesh
    // tagged 7 returns mLightMaps[7], so meshes with the same tag share one map.
    return mLightMaps[mLightMapTags[meshID]];
}

void MeshRenderer::LoadLightMap()
{
    // Everything loaded is looked up afresh from the tags, because the maps depend on the level
    // that the owner is in now. The tags themselves are kept.
    mLightMaps.clear();
    const GameObject* owner = GetGameObject();
    const std::string levelName =
        owner != nullptr && owner->currentLevel != nullptr ? owner->currentLevel->GetName() : std::string();
    // Without a graphic engine each tag still gets an entry, with the value 0.
    GraphicEngine* engine = GraphicEngine::GetExisting();
    for (const auto& [meshID, tag] : mLightMapTags)
        mLightMaps[tag] = engine != nullptr ? static_cast<int>(engine->LoadLightMaps(levelName.c_str(), tag)) : 0;
}

void MeshRenderer::DestroyLightMap()
{
    // The tags go too, so a later LoadLightMap has nothing to load and a save writes no light map
    // entries.
    mLightMaps.clear();
    mLightMapTags.clear();
}

// [SECTION] Saved form

void MeshRenderer::onSerialize(DataObject& element)
{
    DataObject& materials = element.createChild();
    materials.name = "mMaterials";
    for (const ShaderPair& pair : mMaterials)
    {
        DataObject& mesh = materials.createChild();
        mesh.name = std::to_string(pair.ID);
        for (std::size_t i = 0; i < pair.sdr.texVec.size(); ++i)
        {
            const Materials& m = pair.sdr.texVec[i];
            DataObject& layer = mesh.createChild();
            // The number is only a label, since onUnserialize does not read it. The order of the
            // elements carries the layer order, and the stable sort in AddMaterials preserves it
            // among layers of equal type.
            layer.name = std::to_string(i);
            // A layer without an image gets a marker instead of an empty path, because
            // VirtualOnAwake keeps a marked layer but reports and drops one whose path is empty.
            layer.set("filename", m.image != nullptr ? m.image->GetFilePath() : std::string("-na-"));
            layer.set("type", std::to_string(static_cast<int>(m.type)));
            layer.set("shininess", NumberText::FormatFixed(m.shininess));
            layer.set("emission", NumberText::FormatFixed(m.emission));
            layer.set("normalBlending", NumberText::FormatFixed(m.normalBlending));
            layer.set("blend", NumberText::FormatFixed(m.blend));
            layer.set("dissolve", NumberText::FormatFixed(m.dissolve));
            layer.set("dissolveEdgeColorR", NumberText::FormatFixed(m.dissolveEdgeColor.x));
            layer.set("dissolveEdgeColorG", NumberText::FormatFixed(m.dissolveEdgeColor.y));
            layer.set("dissolveEdgeColorB", NumberText::FormatFixed(m.dissolveEdgeColor.z));
            layer.set("dissolveEdgeCount", std::to_string(m.dissolveEdgeCount));
        }
    }
    DataObject& models = element.createChild();
    models.name = "mModels";
    // The name is written even when its model did not load, so a save does not erase it.
    models.set("ModelName", mModel != nullptr ? mModel->GetFilePath() : mModel_Name);
    DataObject& lightmaps = element.createChild();
    lightmaps.name = "Lightmap";
    // What is saved is the tag, not the value loaded for it; LoadLightMap obtains that value again
    // when the renderer awakes.
    for (const auto& [meshID, tag] : mLightMapTags)
    {
        DataObject& entry = lightmaps.createChild();
        entry.name = std::to_string(meshID);
        entry.set("uniqueID", std::to_string(tag));
    }
}

void MeshRenderer::onUnserialize(const DataObject& element)
{
    // Children are recognised by name, so their order does not matter and unknown ones are passed
    // over. Layers are only recorded here; the sets are built in VirtualOnAwake, once the renderer
    // is an instance of its model.
    for (const DataObject* child : element.getChildren())
    {
        if (child->name == "mMaterials")
        {
            for (const DataObject* mesh : child->getChildren())
            {
                // Longer names are read too when they are whole numbers: meshes 100 and above.
                if (mesh->name.size() > 2 && !IsWholeNumber(mesh->name))
                    continue;
                // A name of one or two characters arrives here unchecked, and a longer one only if
                // it is all digits: "7", "12" and "120" are read as mesh IDs, while "abc" is
                // skipped.
                const int meshID = NumberText::Stoi(mesh->name);
                for (const DataObject* layer : mesh->getChildren())
                {
                    _tmpTextureData record;
                    record.key = meshID;
                    record.filePath = layer->get("filename", "");
                    record.type = static_cast<TEXTURE_TYPE>(NumberText::Stoi(layer->get("type", "")));
                    // Type, shininess and blend have no fallback and must be present. The
                    // attributes read through OptionalFloat may be missing: normalBlending then
                    // becomes 0.5 and the others 0, while the edge count below becomes 1.
                    record.shininess = ReadFloat(layer->get("shininess", ""));
                    record.blend = ReadFloat(layer->get("blend", ""));
                    record.emission = OptionalFloat(*layer, "emission", 0.0f);
                    record.normalBlending = OptionalFloat(*layer, "normalBlending", 0.5f);
                    record.dissolve = OptionalFloat(*layer, "dissolve", 0.0f);
                    record.dissolveEdgeColor = Vec3D(OptionalFloat(*layer, "dissolveEdgeColorR", 0.0f),
                                                     OptionalFloat(*layer, "dissolveEdgeColorG", 0.0f),
                                                     OptionalFloat(*layer, "dissolveEdgeColorB", 0.0f));
                    const std::string count = layer->get("dissolveEdgeCount", "");
                    record.dissolveEdgeCount = count.empty() ? 1 : NumberText::Stoi(count);
                    tmpTextureForUnserialize.push_back(record);
                }
            }
        }
        else if (child->name == "mModels")
        {
            const std::string name = child->get("ModelName", "");
            if (!name.empty())
            {
                // An empty saved name leaves the present name and model alone. The name is stored
                // before loading, so it survives a load that returns null and can be saved again.
                mModel_Name = name;
                mModel = AssetEngine::Load<Model>(mModel_Name);
            }
        }
        else if (child->name == "Lightmap")
        {
            for (const DataObject* entry : child->getChildren())
                mLightMapTags.emplace(NumberText::Stoi(entry->name), NumberText::Stoi(entry->get("uniqueID", "")));
        }
    }
    // Reached with a name but no model, either because the load above returned null or because the
    // element gave no name and one was already set. Loading is then tried from the stored name.
    if (mModel == nullptr && !mModel_Name.empty())
        mModel = AssetEngine::Load<Model>(mModel_Name);
}
