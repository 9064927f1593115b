/*
 * Reads and writes the binary QX model format: a magic, the name, two flags, a tree of nodes with
 * their meshes, the animations and the bone matrices. ParseQX checks the magic and hands over to
 * QXReader, which moves one position forward and checks the bytes left before it copies. QXWriter
 * appends the same fields in the same order, so a layout change must be made in both classes and
 * in the minimum record sizes. Material lists are kept apart from the meshes and matched to them
 * by the order in which the tree is walked.
 */
#include "systems/graphics/qxformat.h"

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "QX fields are copied as little-endian bytes");

namespace
{
// Smallest records, so a count can be checked against the bytes left before anything is allocated.
constexpr std::size_t minMeshRecord = 16;
// Node index, 4x4 matrix, mesh count and child count, 76 bytes for a node with no meshes or
// children.
constexpr std::size_t minNodeRecord = 4 + 64 + 4 + 4;
// Name length, type and shininess, with an empty name.
constexpr std::size_t minMaterialRecord = 12;
// Three 8-byte timing values and a 4-byte channel count.
constexpr std::size_t minAnimationRecord = 28;
// Node index, bone association, behaviour and three key counts, 4 bytes each.
constexpr std::size_t minChannelRecord = 24;
// An 8-byte time plus 16 bytes of value; vector keys fill the last 4 with padding.
constexpr std::size_t keyRecord = 24;
constexpr std::size_t matrixRecord = 64;

// Fills out while it reads, so after a failure out holds a partial model that the caller has to
// discard. The bytes are only viewed and must outlive the reader.
class QXReader
{
public:
    QXReader(std::string_view bytes, QXModelData& out) : bytes(bytes), out(out) {}

    bool Model()
    {
        std::int32_t nameLength = 0;
        // A text length is treated as a count of one-byte records, which proves the whole name is
        // present before substr and the move forward.
        if (!Count(nameLength, 1))
            return false;
        out.name.assign(bytes.substr(position, static_cast<std::size_t>(nameLength)));
        position += static_cast<std::size_t>(nameLength);
        if (!Flag(out.gotAnim) || !Flag(out.gotBone))
            return false;
        if (!Node(out.root, 1))
            return false;
        std::int32_t animationCount = 0;
        if (!Count(animationCount, minAnimationRecord))
            return false;
        out.animations.reserve(static_cast<std::size_t>(animationCount));
        for (std::int32_t a = 0; a < animationCount; ++a)
        {
            out.animations.emplace_back();
            if (!AnimationRecord(out.animations.back()))
                return false;
        }
        std::int32_t boneCount = 0;
        if (!Count(boneCount, matrixRecord))
            return false;
        out.bones.resize(static_cast<std::size_t>(boneCount));
        // Count has already shown that boneCount times 64 bytes remain, so Raw needs no further
        // check.
        for (Mtx44& bone : out.bones)
            Raw(bone.m, matrixRecord);
        // Until here centroid holds the sum of all vertex positions. A model without vertices
        // skips the division by zero.
        if (out.vertexCount > 0)
            out.centroid /= static_cast<float>(out.vertexCount);
        // Bytes that follow the bones are ignored and do not make the model damaged.
        return true;
    }

    // Reading starts with the name length, so this has to equal qxMagic.size(), the number of
    // bytes the writer puts before it.
    std::size_t position = 21;

private:
    // The subtraction is unsigned, so position must never pass the end; each advance therefore
    // follows a check of the bytes left.
    std::size_t Left() const { return bytes.size() - position; }

    // Copies size bytes that the caller checked are there.
    void Raw(void* target, std::size_t size)
    {
        std::memcpy(target, bytes.data() + position, size);
        position += size;
    }

    // Copies the raw bytes of T, so T must be trivially copyable and have the width used in the
    // file. With 3 bytes left, a 4-byte value fails and position stays where it was.
    template<typename T>
    bool Value(T& target)
    {
        if (Left() < sizeof(T))
            return false;
        Raw(&target, sizeof(T));
        return true;
    }

    bool Flag(bool& target)
    {
        std::uint8_t byte = 0;
        if (!Value(byte))
            return false;
        // Going through a byte accepts any non-zero value as true; copying such a byte straight
        // into a bool would be undefined behaviour.
        target = byte != 0;
        return true;
    }

    // A count of records of at least recordSize bytes each that must fit the bytes left.
    bool Count(std::int32_t& count, std::size_t recordSize)
    {
        if (!Value(count) || count < 0)
            return false;
        // Dividing avoids the overflow that multiplying count by recordSize could cause. With 100
        // bytes left and 24-byte records, 4 passes and 5 fails; zero passes even at the end of the
        // data.
        return static_cast<std::size_t>(count) <= Left() / recordSize;
    }

    // Reads a node, then its own meshes, then its children by recursion. The root has depth 1.
    bool Node(NodeHierarchy& node, int depth)
    {
        // Bounds the recursion, since a long chain of small nested nodes could otherwise exhaust
        // the stack.
        if (depth > qxMaxNodeDepth)
            return false;
        ++out.nodeCount;
        std::int32_t meshCount = 0;
        std::int32_t childCount = 0;
        if (!Value(node.m_nodeIndexRef) || Left() < matrixRecord)
            return false;
        Raw(node.m_transform.m, matrixRecord);
        // Both counts come before the meshes, so the child count is tested against bytes that the
        // meshes will also use. That only caps the reservation; each child still checks its own
        // fields.
        if (!Count(meshCount, minMeshRecord) || !Count(childCount, minNodeRecord))
            return false;
        // Reserved, so the model's pointers to the meshes stay valid as the list fills.
        node.m_meshes.reserve(static_cast<std::size_t>(meshCount));
        // Each mesh adds one material list, even an empty one, so the lists follow the walk order.
        // A root with two meshes and a child with one use lists 0, 1 and 2.
        for (std::int32_t m = 0; m < meshCount; ++m)
        {
            node.m_meshes.emplace_back();
            out.materials.emplace_back();
            if (!MeshRecord(node.m_meshes.back(), out.materials.back()))
                return false;
        }
        // Reserving keeps the child nodes at fixed addresses while their siblings are appended.
        node.m_children.reserve(static_cast<std::size_t>(childCount));
        for (std::int32_t c = 0; c < childCount; ++c)
        {
            node.m_children.emplace_back();
            if (!Node(node.m_children.back(), depth + 1))
                return false;
        }
        return true;
    }

    // Works on positions as stored in the mesh, before any node transform. Each axis keeps its own
    // extreme vertex, so the three entries of vertexMin can be different vertices.
    void Bounds(const Vertex& vertex)
    {
        for (int k = 0; k < 3; ++k)
        {
            if (vertex.position[k] < out.vertMin[k])
            {
                out.vertMin[k] = vertex.position[k];
                out.vertexMin[k] = vertex;
            }
            // A separate test rather than an else, because one vertex can be both the lowest and
            // the highest seen so far.
            if (vertex.position[k] > out.vertMax[k])
            {
                out.vertMax[k] = vertex.position[k];
                out.vertexMax[k] = vertex;
            }
        }
        out.centroid += vertex.position;
        ++out.vertexCount;
    }

    // The vertices have to come first, since the indices and faces that follow are checked against
    // their number.
    bool MeshRecord(Mesh& mesh, std::vector<QXMaterialRecord>& materials)
    {
        std::int32_t count = 0;
        // Vertices are stored in their in-memory layout, so changing the Vertex struct changes the
        // file format too. The same holds for Meshfaces.
        if (!Count(count, sizeof(Vertex)))
            return false;
        mesh.m_vertices.resize(static_cast<std::size_t>(count));
        for (Vertex& vertex : mesh.m_vertices)
        {
            Raw(&vertex, sizeof(Vertex));
            Bounds(vertex);
        }
        const std::size_t vertexCount = mesh.m_vertices.size();

        if (!Count(count, sizeof(std::uint32_t)))
            return false;
        mesh.m_indices.resize(static_cast<std::size_t>(count));
        for (unsigned int& index : mesh.m_indices)
        {
            Raw(&index, sizeof(index));
            // With 3 vertices the indices 0 to 2 pass and 3 rejects the file, so later lookups
            // stay inside the vertex list.
            if (index >= vertexCount)
                return false;
        }

        if (!Count(count, minMaterialRecord))
            return false;
        materials.reserve(static_cast<std::size_t>(count));
        for (std::int32_t m = 0; m < count; ++m)
        {
            QXMaterialRecord record;
            std::int32_t nameLength = 0;
            if (!Count(nameLength, 1))
                return false;
            record.fileName.assign(bytes.substr(position, static_cast<std::size_t>(nameLength)));
            position += static_cast<std::size_t>(nameLength);
            std::int32_t type = 0;
            if (!Value(type) || !Value(record.shininess))
                return false;
            record.type = static_cast<TEXTURE_TYPE>(type);
            materials.push_back(std::move(record));
        }

        if (!Count(count, sizeof(Meshfaces)))
            return false;
        mesh.m_faceMesh.resize(static_cast<std::size_t>(count));
        for (Meshfaces& face : mesh.m_faceMesh)
        {
            Raw(&face, sizeof(Meshfaces));
            for (unsigned int index : face.mInd)
                if (index >= vertexCount)
                    return false;
        }
        return true;
    }

    bool VectorKeys(std::vector<VectorKey>& keys)
    {
        std::int32_t count = 0;
        if (!Count(count, keyRecord))
            return false;
        keys.resize(static_cast<std::size_t>(count));
        for (VectorKey& key : keys)
        {
            Raw(&key.time, 8);
            Raw(key.value.v, 12);
            // Skips the padding without looking at it, which brings the key to 8 + 12 + 4 = 24
            // bytes.
            position += 4;
        }
        return true;
    }

    bool RotationKeys(std::vector<QuaternionKey>& keys)
    {
        std::int32_t count = 0;
        if (!Count(count, keyRecord))
            return false;
        keys.resize(static_cast<std::size_t>(count));
        for (QuaternionKey& key : keys)
        {
            // The parts are read one by one as x, y, z, w, so the file order does not depend on
            // how the quaternion class arranges its members.
            Raw(&key.time, 8);
            Raw(&key.value.x, 4);
            Raw(&key.value.y, 4);
            Raw(&key.value.z, 4);
            Raw(&key.value.w, 4);
        }
        return true;
    }

    bool AnimationRecord(Animation& animation)
    {
        std::int32_t channelCount = 0;
        if (!Value(animation.m_tps) || !Value(animation.m_durationTicks) || !Value(animation.m_durationReal) ||
            !Count(channelCount, minChannelRecord))
            return false;
        for (std::int32_t c = 0; c < channelCount; ++c)
        {
            std::int32_t node = 0;
            AnimationChannel channel;
            if (!Value(node) || !Value(channel.m_boneAssoc) || !Value(channel.m_behave) ||
                !VectorKeys(channel.m_posKeys) || !VectorKeys(channel.m_scaleKeys) || !RotationKeys(channel.m_rotKeys))
                return false;
            // A repeated node index keeps the later channel.
            animation.m_channels[node] = std::move(channel);
        }
        return true;
    }

    std::string_view bytes;
    QXModelData& out;
};

class QXWriter
{
public:
    explicit QXWriter(std::string& out) : out(out) {}

    // Writes sizeof(T) bytes, so callers cast enums and sizes to a fixed-width type before passing
    // them.
    template<typename T>
    void Value(const T& value)
    {
        Raw(&value, sizeof(T));
    }

    void Raw(const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }

    // The reader rejects negative counts, so a size must not exceed 2147483647 to survive the
    // narrowing.
    void Count(std::size_t count) { Value(static_cast<std::int32_t>(count)); }

    void Text(const std::string& text)
    {
        Count(text.size());
        out.append(text);
    }

    void Node(const NodeHierarchy& node, const std::vector<std::vector<QXMaterialRecord>>& materials,
              std::size_t& meshIndex)
    {
        Value(node.m_nodeIndexRef);
        Raw(node.m_transform.m, matrixRecord);
        Count(node.m_meshes.size());
        Count(node.m_children.size());
        for (const Mesh& mesh : node.m_meshes)
        {
            Count(mesh.m_vertices.size());
            Raw(mesh.m_vertices.data(), mesh.m_vertices.size() * sizeof(Vertex));
            Count(mesh.m_indices.size());
            Raw(mesh.m_indices.data(), mesh.m_indices.size() * sizeof(unsigned int));
            static const std::vector<QXMaterialRecord> none;
            // A mesh beyond the end of materials is written with zero records. The static empty
            // vector lets the reference bind without copying a list.
            const auto& records = meshIndex < materials.size() ? materials[meshIndex] : none;
            // Passed by reference, so the numbering carries on through the children and into the
            // caller.
            ++meshIndex;
            Count(records.size());
            for (const QXMaterialRecord& record : records)
            {
                Text(record.fileName);
                Value(static_cast<std::int32_t>(record.type));
                Value(record.shininess);
            }
            Count(mesh.m_faceMesh.size());
            Raw(mesh.m_faceMesh.data(), mesh.m_faceMesh.size() * sizeof(Meshfaces));
        }
        for (const NodeHierarchy& child : node.m_children)
            Node(child, materials, meshIndex);
    }

    void VectorKeys(const std::vector<VectorKey>& keys)
    {
        static const char padding[4] = {0, 0, 0, 0};
        Count(keys.size());
        for (const VectorKey& key : keys)
        {
            Value(key.time);
            Raw(key.value.v, 12);
            Raw(padding, 4);
        }
    }

    void RotationKeys(const std::vector<QuaternionKey>& keys)
    {
        Count(keys.size());
        for (const QuaternionKey& key : keys)
        {
            Value(key.time);
            Value(key.value.x);
            Value(key.value.y);
            Value(key.value.z);
            Value(key.value.w);
        }
    }

private:
    std::string& out;
};
} // namespace

QXParseResult ParseQX(std::string_view bytes, QXModelData& out)
{
    // Clears whatever an earlier parse left, so even a wrong magic returns an empty model.
    out = QXModelData();
    if (bytes.size() < qxMagic.size() || bytes.substr(0, qxMagic.size()) != qxMagic)
        return QXParseResult::InvalidType;
    QXReader reader(bytes, out);
    if (!reader.Model())
    {
        // Drops the partly filled model, so callers never see half of one.
        out = QXModelData();
        return QXParseResult::Damaged;
    }
    return QXParseResult::Ok;
}

// Appends one subtree without a header. A caller that writes several subtrees should keep the same
// meshIndex across the calls so that materials stay matched.
void EncodeQXNode(std::string& out, const NodeHierarchy& node,
                  const std::vector<std::vector<QXMaterialRecord>>& materials, std::size_t& meshIndex)
{
    QXWriter(out).Node(node, materials, meshIndex);
}

std::string EncodeQX(const std::string& name, bool gotAnim, bool gotBone, const NodeHierarchy& root,
                     const std::vector<std::vector<QXMaterialRecord>>& materials,
                     const std::vector<Animation>& animations, const std::vector<Mtx44>& bones)
{
    std::string out;
    QXWriter writer(out);
    writer.Raw(qxMagic.data(), qxMagic.size());
    writer.Text(name);
    writer.Value(static_cast<std::uint8_t>(gotAnim ? 1 : 0));
    writer.Value(static_cast<std::uint8_t>(gotBone ? 1 : 0));
    std::size_t meshIndex = 0;
    writer.Node(root, materials, meshIndex);
    writer.Count(animations.size());
    for (const Animation& animation : animations)
    {
        writer.Value(animation.m_tps);
        writer.Value(animation.m_durationTicks);
        writer.Value(animation.m_durationReal);
        writer.Count(animation.m_channels.size());
        // Channels are written in the iteration order of m_channels, each with its node index, so
        // the reader can rebuild the map in any order.
        for (const auto& [node, channel] : animation.m_channels)
        {
            writer.Value(static_cast<std::int32_t>(node));
            writer.Value(static_cast<std::int32_t>(channel.m_boneAssoc));
            writer.Value(static_cast<std::int32_t>(channel.m_behave));
            writer.VectorKeys(channel.m_posKeys);
            writer.VectorKeys(channel.m_scaleKeys);
            writer.RotationKeys(channel.m_rotKeys);
        }
    }
    writer.Count(bones.size());
    for (const Mtx44& bone : bones)
        writer.Raw(bone.m, matrixRecord);
    return out;
}
