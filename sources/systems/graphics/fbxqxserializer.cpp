/*
 * Writes a model or a single node tree to a .qx file and compares two models within a small
 * tolerance. The constructor opens the file, WriteModel and WriteNode append encoded bytes to it,
 * and Close tells whether that succeeded. Validation works on models in memory: Validate walks
 * names, flags, nodes, animations and bone offsets, gathers its findings in a string stream and
 * prints them in one go. Some differences end the walk at once, others just turn the result false.
 */
#include "systems/graphics/fbxqxserializer.h"

#include "systems/core/files/filehelpers.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modeltextures.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

namespace
{
// fwrite takes the length, so a zero byte in a name does not cut the text short; the flush pushes
// it out at once.
void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Adds one record list per mesh, even for a mesh without materials, so that list i belongs to the
// i-th mesh of the walk. The order is a node's own meshes first, then its children depth-first,
// and changing it would pair records with the wrong meshes.
void CollectRecords(const NodeHierarchy& node, std::vector<std::vector<QXMaterialRecord>>& out)
{
    for (const Mesh& mesh : node.m_meshes)
    {
        // The reference is good until the next emplace_back may move the lists, so it must not be
        // kept past this mesh.
        std::vector<QXMaterialRecord>& records = out.emplace_back();
        for (const Materials& material : mesh.m_textures)
            records.push_back({FileNameOnly(TextureAssetPath(material.image)) + ".dds", material.type,
                               material.shininess});
    }
    for (const NodeHierarchy& child : node.m_children)
        CollectRecords(child, out);
}

// Both directions: a value differs when it lies more than 1e-6 from the other.
bool Differs(double left, double right)
{
    // Written as a negated <= so that NaN counts as different, even from NaN. 1.0 and 1.0000005
    // match, 1.0 and 1.00001 do not. Neighbouring floats from 16 up lie at least 1.9e-6 apart, so
    // there only equal floats match.
    return !(std::fabs(left - right) <= 1e-6);
}

bool Differs(const Vec3D& left, const Vec3D& right)
{
    return Differs(left.x, right.x) || Differs(left.y, right.y) || Differs(left.z, right.z);
}

bool Differs(const Vec2D& left, const Vec2D& right)
{
    return Differs(left.x, right.x) || Differs(left.y, right.y);
}

bool Differs(const Vec4D& left, const Vec4D& right)
{
    return Differs(left.x, right.x) || Differs(left.y, right.y) || Differs(left.z, right.z) ||
           Differs(left.w, right.w);
}

bool Differs(const Mtx44& left, const Mtx44& right)
{
    for (int i = 0; i < 16; ++i)
        if (Differs(left.m[i], right.m[i]))
            return true;
    return false;
}

// Must stand before Sides: lookup by argument type, done when the template is instantiated, does
// not search this unnamed namespace for a type declared outside it, so a later overload would not
// be found.
std::ostream& operator<<(std::ostream& out, const Quaternion4D& q)
{
    return out << Vec4D(q);
}

// The two sides of a difference, in the layout the validator prints.
template<typename L, typename R>
void Sides(std::ostream& out, const char* leftLabel, const L& left, const char* rightLabel, const R& right)
{
    out << leftLabel << left << "\n" << rightLabel << right << "\n";
}

constexpr const char* leftModel = " -> Model:     ";
constexpr const char* rightModel = " -> Model: ";
constexpr const char* leftMesh = " -> LeftMesh:  ";
constexpr const char* rightMesh = " -> RightMesh: ";

// Compares two node trees depth-first and stops at the first difference, after printing it under
// the left node's m_nodeIndexRef. The counts of meshes and children are checked early because the
// loops further down index the right side by the left side's sizes.
bool CompareNode(std::ostream& out, const NodeHierarchy& left, const NodeHierarchy& right)
{
    const auto header = [&](const char* text) -> std::ostream& { return out << text << left.m_nodeIndexRef << "\n"; };
    if (left.m_nodeIndexRef != right.m_nodeIndexRef)
    {
        header("Reference failed at node: ");
        Sides(out, "   -> Model:     ", left.m_nodeIndexRef, "   -> Model: ", right.m_nodeIndexRef);
        return false;
    }
    if (Differs(left.m_transform, right.m_transform))
    {
        header("Local transform failed at node: ");
        Sides(out, leftModel, left.m_transform, rightModel, right.m_transform);
        return false;
    }
    if (left.m_meshes.size() != right.m_meshes.size())
    {
        header("Number of meshes failed at node: ");
        Sides(out, leftModel, left.m_meshes.size(), rightModel, right.m_meshes.size());
        return false;
    }
    if (left.m_children.size() != right.m_children.size())
    {
        header("Number of children failed at node: ");
        Sides(out, leftModel, left.m_children.size(), rightModel, right.m_children.size());
        return false;
    }
    for (std::size_t i = 0; i < left.m_meshes.size(); ++i)
    {
        const Mesh& l = left.m_meshes[i];
        const Mesh& r = right.m_meshes[i];
        if (l.m_vertices.size() != r.m_vertices.size())
        {
            header("Number of vertex failed at node: ");
            Sides(out, leftMesh, l.m_vertices.size(), rightMesh, r.m_vertices.size());
            return false;
        }
        // Vertices are matched by their place in the list, so the same triangles stored in another
        // order count as different.
        for (std::size_t v = 0; v < l.m_vertices.size(); ++v)
        {
            const Vertex& a = l.m_vertices[v];
            const Vertex& b = r.m_vertices[v];
            if (Differs(a.position, b.position))
            {
                header("vertex position failed to match at node: ");
                Sides(out, leftMesh, a.position, rightMesh, b.position);
                return false;
            }
            if (Differs(a.normal, b.normal))
            {
                header("vertex normal failed to match at node: ");
                Sides(out, leftMesh, a.normal, rightMesh, b.normal);
                return false;
            }
            if (Differs(a.texCoords, b.texCoords))
            {
                header("vertex uv failed to match at node: ");
                Sides(out, leftMesh, a.texCoords, rightMesh, b.texCoords);
                return false;
            }
            for (int slot = 0; slot < 4; ++slot)
            {
                // Bone ids are compared exactly, weights within the tolerance. Slot order matters:
                // the same two bones swapped between slots count as different.
                if (a.m_boneId[slot] != b.m_boneId[slot])
                {
                    header("bone id failed to match at node: ");
                    Sides(out, leftMesh, a.m_boneId[slot], rightMesh, b.m_boneId[slot]);
                    return false;
                }
                if (Differs(a.m_weight[slot], b.m_weight[slot]))
                {
                    header("bone weight failed to match at node: ");
                    Sides(out, leftMesh, a.m_weight[slot], rightMesh, b.m_weight[slot]);
                    return false;
                }
            }
        }
        // The shorter list bounds the walk, so neither is read past its end. The message prints
        // the two index values that differ, such as 7 and 9.
        for (std::size_t k = 0; k < std::min(l.m_indices.size(), r.m_indices.size()); ++k)
            if (l.m_indices[k] != r.m_indices[k])
            {
                header("number of index failed to match at node: ");
                Sides(out, leftMesh, l.m_indices[k], rightMesh, r.m_indices[k]);
                return false;
            }
        for (std::size_t k = 0; k < std::min(l.m_textures.size(), r.m_textures.size()); ++k)
        {
            const std::string a = TextureAssetPath(l.m_textures[k].image);
            const std::string b = TextureAssetPath(r.m_textures[k].image);
            if (a != b)
            {
                header("filename failed at node: ");
                Sides(out, leftMesh, a, rightMesh, b);
                return false;
            }
        }
        for (std::size_t k = 0; k < std::min(l.m_faceMesh.size(), r.m_faceMesh.size()); ++k)
        {
            const Meshfaces& a = l.m_faceMesh[k];
            const Meshfaces& b = r.m_faceMesh[k];
            for (int corner = 0; corner < 3; ++corner)
                if (a.mInd[corner] != b.mInd[corner])
                {
                    header("face index failed at node: ");
                    Sides(out, leftMesh, a.mInd[corner], rightMesh, b.mInd[corner]);
                    return false;
                }
            if (Differs(a.mNormal, b.mNormal))
            {
                header("face normal failed at node: ");
                Sides(out, leftMesh, a.mNormal, rightMesh, b.mNormal);
                return false;
            }
        }
    }
    // Children pair up by position. A false from any depth passes straight up, so at most one
    // difference is printed for a whole tree.
    for (std::size_t c = 0; c < left.m_children.size(); ++c)
        if (!CompareNode(out, left.m_children[c], right.m_children[c]))
            return false;
    return true;
}

// Compares one key list of a channel; false (after printing) at the first differing key.
template<typename Key>
bool CompareKeys(std::ostream& out, std::size_t j, const std::vector<Key>& left, const std::vector<Key>& right,
                 const char* valueText, const char* timeText)
{
    // Serves position, scale and rotation keys alike: a key needs a time and a value with x, y, z
    // and a stream operator. The index j is the animation's and appears only in the messages.
    for (std::size_t k = 0; k < std::min(left.size(), right.size()); ++k)
    {
        const auto& a = left[k].value;
        const auto& b = right[k].value;
        // Rotations are told apart by x, y and z.
        if (Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z))
        {
            out << valueText << j << "\n";
            Sides(out, leftModel, a, rightModel, b);
            return false;
        }
        if (Differs(left[k].time, right[k].time))
        {
            out << timeText << j << "\n";
            Sides(out, leftModel, left[k].time, rightModel, right[k].time);
            return false;
        }
    }
    return true;
}

// Differences come in two kinds: those that return false end the comparison, while those that
// clear same let it go on, so one run can report several. A name mismatch, for example, still lets
// nodes and animations be compared.
bool CompareModels(std::ostream& out, const Model& left, const Model& right)
{
    bool same = true;
    if (left.GetName() != right.GetName())
    {
        out << "Model name failed\n";
        Sides(out, leftModel, left.GetName(), rightModel, right.GetName());
        same = false;
    }
    if (left.GetGotAnim() != right.GetGotAnim())
    {
        out << "gotAnim bool failed\n";
        Sides(out, leftModel, left.GetGotAnim(), rightModel, right.GetGotAnim());
        return false;
    }
    if (left.GetGotBone() != right.GetGotBone())
    {
        out << "gotBone bool failed\n";
        Sides(out, leftModel, left.GetGotBone(), rightModel, right.GetGotBone());
        return false;
    }
    if (Differs(left.GetGlobalInverseTransform(), right.GetGlobalInverseTransform()))
    {
        out << "global inv function failed\n" << leftModel << "\n"
            << left.GetGlobalInverseTransform() << "\n" << rightModel << "\n"
            << right.GetGlobalInverseTransform() << "\n";
        return false;
    }
    if (!CompareNode(out, left.GetRootNode(), right.GetRootNode()))
        same = false;

    const auto& leftAnims = left.GetAnimations();
    const auto& rightAnims = right.GetAnimations();
    // Prints nothing itself; the animations both sides have are still compared, and the result is
    // false whatever they give.
    if (leftAnims.size() != rightAnims.size())
        same = false;
    for (std::size_t j = 0; j < std::min(leftAnims.size(), rightAnims.size()); ++j)
    {
        const Animation& l = leftAnims[j];
        const Animation& r = rightAnims[j];
        const struct
        {
            const char* text;
            double left, right;
        } timings[] = {{"Animation m_tps failed at: ", l.m_tps, r.m_tps},
                       {"Animation m_durationTicks failed at: ", l.m_durationTicks, r.m_durationTicks},
                       {"Animation m_durationReal failed at: ", l.m_durationReal, r.m_durationReal}};
        for (const auto& timing : timings)
            if (Differs(timing.left, timing.right))
            {
                // Kept: this line prints the right model's value first.
                out << timing.text << j << "\n";
                Sides(out, leftModel, timing.right, rightModel, timing.left);
                return false;
            }
        // The loop below looks up each channel of the right side in the left, so a channel that
        // only the left has shows up through this count alone. With equal counts and each lookup
        // successful, both sides animate the same set of nodes.
        if (l.m_channels.size() != r.m_channels.size())
            same = false;
        for (const auto& [node, rc] : r.m_channels)
        {
            auto found = l.m_channels.find(node);
            if (found == l.m_channels.end())
            {
                out << "Animation channel failed at: " << j << "\n" << rightModel << node << "\n";
                return false;
            }
            const AnimationChannel& lc = found->second;
            if (lc.m_boneAssoc != rc.m_boneAssoc)
            {
                out << "Animation m_boneAssoc failed at: " << j << "\n";
                Sides(out, leftModel, lc.m_boneAssoc, rightModel, rc.m_boneAssoc);
                return false;
            }
            if (lc.m_behave != rc.m_behave)
            {
                out << "Animation m_behave failed at: " << j << "\n";
                Sides(out, leftModel, lc.m_behave, rightModel, rc.m_behave);
                return false;
            }
            const struct
            {
                const char* text;
                std::size_t left, right;
            } counts[] = {{"Num of pos key failed at: ", lc.m_posKeys.size(), rc.m_posKeys.size()},
                          {"Num of scale key failed at: ", lc.m_scaleKeys.size(), rc.m_scaleKeys.size()},
                          {"Num of rot key failed at: ", lc.m_rotKeys.size(), rc.m_rotKeys.size()}};
            // A count mismatch is reported but does not stop the walk: the keys both sides have
            // are compared next, so 10 keys against 12 still has the first 10 checked.
            for (const auto& count : counts)
                if (count.left != count.right)
                {
                    out << count.text << j << "\n";
                    Sides(out, leftModel, count.left, rightModel, count.right);
                    same = false;
                }
            // Positions, scales and rotations are tried in that order, and || skips the later
            // lists once one has failed, so a single key difference is printed.
            if (!CompareKeys(out, j, lc.m_posKeys, rc.m_posKeys, "Animation pos key failed at: ",
                             "Animation pos time failed at: ") ||
                !CompareKeys(out, j, lc.m_scaleKeys, rc.m_scaleKeys, "Animation scale key failed at: ",
                             "Animation scale time failed at: ") ||
                !CompareKeys(out, j, lc.m_rotKeys, rc.m_rotKeys, "Animation rot key failed at: ",
                             "Animation rot time failed at: "))
                return false;
        }
    }

    const auto& leftBones = left.GetBoneOffsets();
    const auto& rightBones = right.GetBoneOffsets();
    if (leftBones.size() != rightBones.size())
        same = false;
    // Unlike the node and key checks, this goes on after a mismatch and prints each differing
    // offset.
    for (std::size_t b = 0; b < std::min(leftBones.size(), rightBones.size()); ++b)
        if (Differs(leftBones[b], rightBones[b]))
        {
            out << "bone offset failed at: " << b << "\n" << leftModel << "\n" << leftBones[b] << "\n"
                << rightModel << "\n" << rightBones[b] << "\n";
            same = false;
        }
    return same;
}
} // namespace

// Opening truncates, so an existing file of that name is emptied before anything is written;
// binary mode keeps the encoded bytes as they are. create_directory makes one level, and its error
// can be ignored because a folder that cannot be used shows up as a failed open. After such a
// failure the write methods do nothing.
FBXQXSerializer::FBXQXSerializer(const std::string& name, const std::string& dir) : path(dir + "/" + name + ".qx")
{
    std::error_code ignored;
    std::filesystem::create_directory(dir, ignored);
    stream.open(path, std::ios::binary | std::ios::trunc);
    if (!stream.is_open())
        Print("[ERROR]: FBXQXSerializer cannot open file " + path + "\n");
}

FBXQXSerializer::~FBXQXSerializer() = default;

// False when the file did not open or was closed before. The stream's error state stays set once a
// write has failed, so the result covers earlier WriteModel and WriteNode calls as well as the
// final flush.
bool FBXQXSerializer::Close()
{
    if (!stream.is_open())
        return false;
    stream.close();
    return !stream.fail();
}

std::vector<std::vector<QXMaterialRecord>> FBXQXSerializer::MaterialRecordsOf(const NodeHierarchy& root)
{
    std::vector<std::vector<QXMaterialRecord>> records;
    CollectRecords(root, records);
    return records;
}

void FBXQXSerializer::WriteModel(const Model& model)
{
    if (!stream.is_open())
        return;
    // Encoded whole in memory and written with one call. The records come from the same root node
    // that is passed as the hierarchy, so their order matches its meshes.
    const std::string bytes =
        EncodeQX(model.GetFilePath(), model.GetGotAnim(), model.GetGotBone(), model.GetRootNode(),
                 MaterialRecordsOf(model.GetRootNode()), model.GetAnimations(), model.GetBoneOffsets());
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FBXQXSerializer::WriteNode(const NodeHierarchy& node)
{
    if (!stream.is_open())
        return;
    std::string bytes;
    // Starts at 0 because MaterialRecordsOf(node) counts meshes from this node, not from the root
    // of the model it belongs to.
    std::size_t meshIndex = 0;
    EncodeQXNode(bytes, node, MaterialRecordsOf(node), meshIndex);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The two sides are not interchangeable in the output: the heading names the right model.
bool FBXQXSerializer::Validate(const Model& left, const Model& right)
{
    std::ostringstream out;
    out << "Validating " << right.GetName() << ".qx...\n";
    const bool same = CompareModels(out, left, right);
    out << (same ? "Validate successful\n\n" : "Validate failed\n\n");
    Print(out.str());
    return same;
}

// Compares bare trees without heading or verdict line, so matching trees print nothing and the
// result alone tells.
bool FBXQXSerializer::ValidateNode(const NodeHierarchy& left, const NodeHierarchy& right)
{
    std::ostringstream out;
    const bool same = CompareNode(out, left, right);
    Print(out.str());
    return same;
}
