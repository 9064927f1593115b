/*
 * Manages a mesh's per-renderer instances and gathers their render values into parallel lists.
 * Each TexShader instance ties a renderer to its own materials, and SortInstances keeps materials
 * ordered by type and instances by material count. The populate and update helpers read one
 * instance through ValuesOf and store it with StoreValues, which touches all lists at once, so one
 * index means the same instance in each list.
 */
#include "systems/graphics/mesh.h"

#include "vesperengines/components/meshrenderer.h"

#include <algorithm>

int meshIdCounter = 0;

void Vertex::AddData(unsigned int boneId, float weight)
{
    // Keeps up to four bone influences per vertex. Once all four slots are taken, a further
    // influence is ignored.
    for (int slot = 0; slot < 4; ++slot)
    {
        // A slot is free while its weight is this small.
        if (m_weight[slot] <= 1e-5f)
        {
            m_boneId[slot] = boneId;
            m_weight[slot] = weight;
            return;
        }
    }
}

// [SECTION] Instances

void Mesh::AddInstance(MeshRenderer* renderer)
{
    TexShader* instance = new TexShader();
    instance->meshRend = renderer;
    // Marks the instance as allocated here, so that RemoveInstance deletes it.
    instance->isMeshOwner = true;
    m_MatInst.push_back(instance);
    m_mtxInst.push_back(_NodeMtxPair());
    // A new instance has no materials yet, so it lands before all instances that have some, and
    // after the other empty ones.
    SortInstances();
}

void Mesh::RemoveInstance(MeshRenderer* owner)
{
    auto found = std::find_if(m_MatInst.begin(), m_MatInst.end(),
                              [owner](const TexShader* instance) { return instance->meshRend == owner; });
    if (found != m_MatInst.end())
    {
        // The delete has to come before the erase, which invalidates the iterator. An instance the
        // mesh does not own is only taken off the list.
        if ((*found)->isMeshOwner)
            delete *found;
        m_MatInst.erase(found);
    }
    SortInstances();
}

void Mesh::SortInstances()
{
    // Stable: two diffuse materials keep their order, which decides the first diffuse texture.
    for (TexShader* instance : m_MatInst)
        std::stable_sort(instance->texVec.begin(), instance->texVec.end(),
                         [](const Materials& a, const Materials& b) { return a.type < b.type; });
    // Instances are ordered by how many materials they have, fewest first.
    std::stable_sort(m_MatInst.begin(), m_MatInst.end(), [](const TexShader* a, const TexShader* b) {
        return a->texVec.size() < b->texVec.size();
    });
}

void Mesh::SetTexture(const Materials& material)
{
    m_textures.push_back(material);
}

// Order matters: the same materials in another sequence do not match. Both pointers must be valid.
bool Mesh::isSameTextureSet(const std::vector<Materials>* a, const std::vector<Materials>* b) const
{
    if (a->size() != b->size())
        return false;
    for (std::size_t i = 0; i < a->size(); ++i)
    {
        const Materials& left = (*a)[i];
        const Materials& right = (*b)[i];
        if (left.image != right.image || left.type != right.type || left.shininess != right.shininess ||
            left.blend != right.blend)
            return false;
    }
    return true;
}

bool Mesh::CheckMaterialList(const TexShader* a, const TexShader* b)
{
    // Only the positions both lists have are compared, so a list matches any longer one that
    // starts with the same images and types, and an empty list matches everything.
    const std::size_t count = std::min(a->texVec.size(), b->texVec.size());
    for (std::size_t i = 0; i < count; ++i)
        if (a->texVec[i].image != b->texVec[i].image || a->texVec[i].type != b->texVec[i].type)
            return false;
    return true;
}

namespace
{
// One instance's entry of every per-instance list.
struct InstanceValues
{
    Mtx33 normal;
    Mtx44 model;
    Vec3D ambient;
    float shininess = 0.0f;
    float emission = 0.0f;
    float normalBlend = 0.0f;
    float dissolve = 0.0f;
    Vec3D dissolveEdgeColor;
    int dissolveEdgeCount = 0;
    float blend1 = 0.0f;
    float blend2 = 0.0f;
    float objectId = 0.0f;
    Vec4D colorModulation;
    Vec2D tiling;
};

// Reads the renderer without a null test, so the instance must have meshRend set. A material type
// the instance lacks leaves its values at zero.
InstanceValues ValuesOf(const TexShader* instance)
{
    InstanceValues values;
    const MeshRenderer& renderer = *instance->meshRend;
    values.ambient = renderer.GetHighLight();
    const Color& modulation = renderer.GetColorModulation();
    values.colorModulation = Vec4D(modulation.r, modulation.g, modulation.b, modulation.a);
    values.tiling = renderer.GetTiling();
    values.objectId = static_cast<float>(renderer.GetID());
    values.normal = Mtx33(renderer.GetNormalMtx().transposed());
    values.model = renderer.GetModelMtx().transposed();
    bool firstDiffuse = true;
    // Only the instance's own materials: no fallback to the mesh's.
    for (const Materials& material : instance->texVec)
    {
        switch (material.type)
        {
        case _DIFFUSE:
            (firstDiffuse ? values.blend1 : values.blend2) = material.blend;
            firstDiffuse = false;
            break;
        case _SPECULAR:
            values.shininess = material.shininess;
            break;
        case _EMISSIVE:
            values.emission = material.emission;
            break;
        case _NORMALS:
            values.normalBlend = material.normalBlending;
            break;
        case _DISSOLVE:
            values.dissolve = material.dissolve;
            values.dissolveEdgeCount = material.dissolveEdgeCount;
            values.dissolveEdgeColor = material.dissolveEdgeColor;
            break;
        default:
            break;
        }
    }
    return values;
}

// Appends (index past the end) or overwrites entry index of every list.
void StoreValues(MeshBufferContainer& out, const InstanceValues& values, std::size_t index)
{
    // The test uses each list's own size. An index past the end appends one entry and does not pad
    // up to that index, so index 9 on a list of 3 becomes entry 3.
    auto put = [index](auto& list, const auto& value) {
        if (index >= list.size())
            list.push_back(value);
        else
            list[index] = value;
    };
    put(out.nrmVec, values.normal);
    put(out.modMtxVec, values.model);
    put(out.ambientVec, values.ambient);
    put(out.shinVec, values.shininess);
    put(out.emissVec, values.emission);
    put(out.normBVec, values.normalBlend);
    put(out.dissVec, values.dissolve);
    put(out.dissEColVec, values.dissolveEdgeColor);
    put(out.dissECntVec, values.dissolveEdgeCount);
    put(out.blend1Vec, values.blend1);
    put(out.blend2Vec, values.blend2);
    put(out.objIDVec, values.objectId);
    put(out.colModVec, values.colorModulation);
    put(out.tileVec, values.tiling);
}
} // namespace

void Mesh::_HelperPopulateData(MeshBufferContainer& out, const TexShader* instance)
{
    // The cast gives the largest size_t, which no list size exceeds, so this always appends.
    StoreValues(out, ValuesOf(instance), static_cast<std::size_t>(-1));
}

void Mesh::_HelperUpdateData(MeshBufferContainer& out, const TexShader* instance, const unsigned int& index)
{
    // Overwrites in place when the entry exists and appends when it does not.
    StoreValues(out, ValuesOf(instance), index);
}

// The lists must be emptied together, or their indices would no longer refer to the same instance.
void MeshBufferContainer::ClearAll()
{
    nrmVec.clear();
    modMtxVec.clear();
    ambientVec.clear();
    shinVec.clear();
    emissVec.clear();
    normBVec.clear();
    dissVec.clear();
    dissEColVec.clear();
    dissECntVec.clear();
    blend1Vec.clear();
    blend2Vec.clear();
    objIDVec.clear();
    colModVec.clear();
    tileVec.clear();
}
