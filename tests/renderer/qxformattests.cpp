/*
 * Checks the .qx model format in both directions, and the comparison of two models held in memory.
 * The synthetic model is encoded and parsed back, damaged at computed offsets, or changed in one
 * field and compared with an unchanged twin. Round trips compare bytes, so a field that is written
 * but not read back intact shows up. The offsets follow from the layout of that one model, so a
 * change to Synthetic() has to be carried into them.
 */
#include "renderer/renderertestaccess.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/qxformat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace
{
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the caller asserts against.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string Encode(const QXModelData& data)
{
    // The node count, bounds and centroid are not among the arguments: the reader has to work them
    // out from the rest.
    return EncodeQX(data.name, data.gotAnim, data.gotBone, data.root, data.materials, data.animations, data.bones);
}

// A model with every field: two levels of nodes, meshes with bones, a material, faces, two
// animations with channels of unequal key counts, and bone offsets.
QXModelData Synthetic()
{
    QXModelData data;
    data.name = "data/model/Synthetic/Synthetic.qx";
    data.gotAnim = true;
    data.gotBone = true;
    // The nodes are numbered 3, 4 and 5 from the root down. Validation messages name a node by
    // this number, and channels are keyed by it.
    data.root.m_nodeIndexRef = 3;
    mtx44Translate(data.root.m_transform, 1.0f, 2.0f, 3.0f);
    Mesh& mesh = data.root.m_meshes.emplace_back();
    for (int v = 0; v < 3; ++v)
    {
        Vertex vertex;
        vertex.position = Vec3D(float(v), float(v * v), -1.0f);
        vertex.normal = Vec3D(0.0f, 0.0f, 1.0f);
        vertex.texCoords = Vec2D(0.5f * v, 0.25f);
        vertex.tangent = Vec3D(1.0f, 0.0f, 0.0f);
        vertex.AddData(1, 0.75f);
        vertex.AddData(2, 0.25f);
        mesh.m_vertices.push_back(vertex);
    }
    mesh.m_indices = {0, 1, 2};
    Meshfaces face;
    face.mInd[0] = 0;
    face.mInd[1] = 1;
    face.mInd[2] = 2;
    face.mNormal = Vec4D(0.0f, 0.0f, 1.0f, 0.0f);
    mesh.m_faceMesh.push_back(face);
    // There is one entry per mesh, in the order the meshes are met: two records for the root's
    // mesh here, and an empty entry for the child's mesh below.
    data.materials.push_back({{"stone.dds", _NORMALS, 8.0f}, {"moss.dds", _DIFFUSE, 0.0f}});
    NodeHierarchy& child = data.root.m_children.emplace_back();
    child.m_nodeIndexRef = 4;
    child.m_meshes.emplace_back();
    data.materials.emplace_back();
    child.m_children.emplace_back().m_nodeIndexRef = 5;

    for (int a = 0; a < 2; ++a)
    {
        Animation& animation = data.animations.emplace_back();
        animation.m_tps = 30.0 + a;
        animation.m_durationTicks = 12.0;
        animation.m_durationReal = 0.4;
        AnimationChannel& channel = animation.m_channels[4];
        channel.m_boneAssoc = a;
        channel.m_behave = 2;
        // Two position keys, one scale key and three rotation keys: with unequal counts, a reader
        // that mixed up the lists could not give the same bytes back.
        channel.m_posKeys = {{0.0, Vec3D(1.0f, 2.0f, 3.0f)}, {1.0, Vec3D(4.0f, 5.0f, 6.0f)}};
        channel.m_scaleKeys = {{0.0, Vec3D(1.0f, 1.0f, 1.0f)}};
        channel.m_rotKeys = {{0.0, Quaternion4D()}, {1.0, Quaternion4D(0.0f, 1.0f, 0.0f, 0.0f)}, {2.0, Quaternion4D()}};
        animation.m_channels[3].m_boneAssoc = -1;
        animation.m_channels[3].m_posKeys = {{0.0, Vec3D()}};
    }
    // The second matrix has its translation in the last column, so the 5 lands at m[3] and the 6
    // at m[7], where later tests look for or change them.
    data.bones = {Mtx44(), Mtx44(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1)};
    return data;
}

// [SECTION] Round trips

TEST(QXFormatTest, TheCommittedModelsComeBackByteForByte)
{
    for (const char* file : {"data/primitives/Cube.qx", "data/primitives/Plane.qx", "data/primitives/Sphere.qx",
                             "data/model/TwoBone/TwoBone.qx", "data/model/ThreeMeshes/ThreeMeshes.qx"})
    {
        SCOPED_TRACE(file);
        const std::string bytes = ReadBytes(std::string(VESPER_SOURCE_DIR) + "/" + file);
        ASSERT_FALSE(bytes.empty());
        QXModelData data;
        ASSERT_EQ(ParseQX(bytes, data), QXParseResult::Ok);
        // Each committed file stores its own path from the source folder as its name, so a model
        // that is moved or renamed must be written again.
        EXPECT_EQ(data.name, file);
        EXPECT_EQ(Encode(data), bytes);
        // The material editor's model offers three meshes to choose from.
        if (std::string(file).find("ThreeMeshes") != std::string::npos)
        {
            EXPECT_EQ(data.root.m_meshes.size(), 3u);
        }
    }
}

TEST(QXFormatTest, ASyntheticModelWithEveryFieldComesBackByteForByte)
{
    const std::string bytes = Encode(Synthetic());
    QXModelData data;
    ASSERT_EQ(ParseQX(bytes, data), QXParseResult::Ok);
    EXPECT_EQ(Encode(data), bytes);
    // The root, its child and its grandchild make three.
    EXPECT_EQ(data.nodeCount, 3);
    ASSERT_EQ(data.materials.size(), 2u);
    EXPECT_EQ(data.materials[0][0].fileName, "stone.dds");
    EXPECT_EQ(data.materials[0][0].type, _NORMALS);
    EXPECT_FLOAT_EQ(data.materials[0][0].shininess, 8.0f);
    EXPECT_EQ(data.animations[1].m_channels.at(4).m_rotKeys.size(), 3u);
    EXPECT_EQ(data.bones[1].m[3], 5.0f);
    // Bounds, extremes and centroid of the three vertices (0,0,-1), (1,1,-1), (2,4,-1).
    EXPECT_EQ(data.vertMin, Vec3D(0.0f, 0.0f, -1.0f));
    // The child's mesh has no vertices and must not count: a stray vertex at the origin would
    // raise the greatest z from -1 to 0.
    EXPECT_EQ(data.vertMax, Vec3D(2.0f, 4.0f, -1.0f));
    // The extremes are whole vertices, one per axis: index 1 holds the vertex with the greatest y,
    // 4, and index 0 below the one with the smallest x, 0.
    EXPECT_EQ(data.vertexMax[1].position, Vec3D(2.0f, 4.0f, -1.0f));
    EXPECT_EQ(data.vertexMin[0].position, Vec3D(0.0f, 0.0f, -1.0f));
    // The mean of the heights 0, 1 and 4.
    EXPECT_FLOAT_EQ(data.centroid.y, 5.0f / 3.0f);
}

TEST(QXFormatTest, KeyPaddingIsWrittenAsZeroAndRepeatedChannelsKeepTheLater)
{
    QXModelData data;
    Animation& animation = data.animations.emplace_back();
    animation.m_channels[0].m_posKeys = {{0.0, Vec3D(1.0f, 2.0f, 3.0f)}};
    std::string bytes = Encode(data);
    // The one position key's padding: the last 4 bytes before the scale count (0) and rotation count (0).
    const std::size_t padding = bytes.size() - 4 /*bones*/ - 4 /*rot count*/ - 4 /*scale count*/ - 4;
    EXPECT_EQ(bytes.substr(padding, 4), std::string(4, '\0'));

    // A second channel of node 0 with bone 7: one channel, the later one.
    std::string tail = bytes.substr(bytes.size() - 4);
    // The last four bytes are the bone count. They are cut off so that another channel can be put
    // in before them.
    std::string body = bytes.substr(0, bytes.size() - 4);
    const std::int32_t two = 2;
    // The search starts behind the name length, the two flags and the 76-byte empty root (4 + 64 +
    // 4 + 4). The further 24 bytes carry it past the animation count, which is also 1 and would be
    // found first.
    const std::size_t channelCount = body.find(std::string("\x01\0\0\0", 4), qxMagic.size() + 4 + 2 + 76 + 24);
    ASSERT_NE(channelCount, std::string::npos);
    body.replace(channelCount, 4, reinterpret_cast<const char*>(&two), 4);
    // A channel without keys takes 24 bytes. It begins with the node number, 0, and m_boneAssoc
    // follows at byte 4; the rest, three key counts among it, stays zero.
    std::string second(4 + 4 + 4 + 12, '\0');
    const std::int32_t bone = 7;
    std::memcpy(&second[4], &bone, 4);
    QXModelData read;
    ASSERT_EQ(ParseQX(body + second + tail, read), QXParseResult::Ok);
    ASSERT_EQ(read.animations[0].m_channels.size(), 1u);
    EXPECT_EQ(read.animations[0].m_channels.at(0).m_boneAssoc, 7);
    // The later channel replaces the first one whole: the first one's position key is not merged
    // in.
    EXPECT_TRUE(read.animations[0].m_channels.at(0).m_posKeys.empty());
}

// [SECTION] Malformed files

struct Malformed
{
    // This also becomes the last part of the test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // The bytes are built when the test runs, so an entry holds only the change it makes.
    std::function<std::string()> bytes;
    QXParseResult expected;
};

void Put(std::string& bytes, std::size_t at, std::int32_t value)
{
    // Copied byte by byte because a field may lie at an unaligned offset. The four bytes from at
    // must already exist, as the string does not grow.
    std::memcpy(&bytes[at], &value, 4);
}

// The magic is 21 bytes long: byte 20 is its last, and the length of the name starts here.
constexpr std::size_t nameAt = 21;

// Writes a chain of nodes by hand, with no meshes, animations or bones. A node's children follow
// directly after its child count, so a plain loop is enough to nest them.
std::string Nested(int depth)
{
    std::string bytes(qxMagic);
    // A name of length zero, then both flags off.
    bytes.append(4, '\0');
    bytes.append(2, '\0');
    for (int level = 0; level < depth; ++level)
    {
        bytes.append(4, '\0');
        const Mtx44 identity;
        bytes.append(reinterpret_cast<const char*>(identity.m), 64);
        bytes.append(4, '\0');
        // Every node but the last announces one child. With a depth of 2, the first writes 1 and
        // the second 0.
        const std::int32_t children = level + 1 < depth ? 1 : 0;
        bytes.append(reinterpret_cast<const char*>(&children), 4);
    }
    // An animation count and a bone count, both zero.
    bytes.append(8, '\0');
    return bytes;
}

class MalformedQXTest : public ::testing::TestWithParam<Malformed>
{
};

TEST_P(MalformedQXTest, IsRefusedWithoutReadingPastTheBytes)
{
    QXModelData data;
    const std::string bytes = GetParam().bytes();
    EXPECT_EQ(ParseQX(bytes, data), GetParam().expected);
    // A refused file must leave no half-read model behind, even when the damage comes after
    // complete vertices, as with a face index out of range.
    if (GetParam().expected != QXParseResult::Ok)
    {
        EXPECT_TRUE(data.root.m_meshes.empty());
        EXPECT_TRUE(data.animations.empty());
    }
}

// Encoded once and never changed: each entry damages a copy of its own.
const std::string valid = Encode(Synthetic());
// Offsets into the synthetic file: the root's mesh count and the first mesh's vertex count.
constexpr std::size_t rootAt = nameAt + 4 + 33 + 2;
// The root starts at 21 + 4 + 33 + 2 = 60, where 33 is the length of the synthetic model's name.
// Its number and matrix put the mesh count at 60 + 4 + 64 = 128.
constexpr std::size_t meshCountAt = rootAt + 4 + 64;
// The child count lies between the two, at 132, so the first mesh starts at 136 with its vertex
// count.
constexpr std::size_t vertexCountAt = meshCountAt + 8;
// 136 + 4 + 3 * 76 + 4 = 372: past the vertex count, three vertices of 76 bytes and the index
// count.
constexpr std::size_t indicesAt = vertexCountAt + 4 + 3 * 76 + 4;

// Counts are tried both negative and huge. Read as unsigned, -5 would be enormous, and 0x7ffffff0
// vertices of 76 bytes overflow a 32-bit size. A wrong or short magic is InvalidType; once the
// magic matches, a fault in what follows is Damaged.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedQXTest,
    ::testing::Values(
        Malformed{"Empty", [] { return std::string(); }, QXParseResult::InvalidType},
        Malformed{"ShortMagic", [] { return std::string(qxMagic.substr(0, 20)); }, QXParseResult::InvalidType},
        Malformed{"OtherMagic", [] { std::string b = valid; b[20] = 'x'; return b; }, QXParseResult::InvalidType},
        Malformed{"MagicOnly", [] { return std::string(qxMagic); }, QXParseResult::Damaged},
        Malformed{"NegativeNameLength", [] { std::string b = valid; Put(b, nameAt, -1); return b; }, QXParseResult::Damaged},
        Malformed{"HugeNameLength", [] { std::string b = valid; Put(b, nameAt, 0x7fffffff); return b; }, QXParseResult::Damaged},
        Malformed{"NegativeMeshCount", [] { std::string b = valid; Put(b, meshCountAt, -5); return b; }, QXParseResult::Damaged},
        Malformed{"HugeMeshCount", [] { std::string b = valid; Put(b, meshCountAt, 0x10000000); return b; }, QXParseResult::Damaged},
        Malformed{"HugeChildCount", [] { std::string b = valid; Put(b, meshCountAt + 4, 0x10000000); return b; }, QXParseResult::Damaged},
        Malformed{"HugeVertexCount", [] { std::string b = valid; Put(b, vertexCountAt, 0x7ffffff0); return b; }, QXParseResult::Damaged},
        Malformed{"IndexPastTheVertices", [] { std::string b = valid; Put(b, indicesAt + 4, 3); return b; }, QXParseResult::Damaged},
        Malformed{"FaceIndexPastTheVertices",
                  [] {
                      std::string b = valid;
                      // The face record follows the indices, the material records and the face count.
                      const std::size_t faceAt = b.find(std::string("moss.dds")) + 8 + 4 + 4 + 4;
                      // Byte 8 of the face record is its third index. Three vertices allow 0 to 2,
                      // so 3 is the first value out of range.
                      Put(b, faceAt + 8, 3);
                      return b;
                  },
                  QXParseResult::Damaged},
        Malformed{"LongNamesAreFine",
                  [] {
                      // Encoded anew instead of patched, because longer names move everything
                      // behind them.
                      QXModelData d = Synthetic();
                      d.name = std::string(5000, 'n');
                      d.materials[0][0].fileName = std::string(3000, 'm') + ".dds";
                      return Encode(d);
                  },
                  QXParseResult::Ok},
        Malformed{"NestedAtTheLimit", [] { return Nested(qxMaxNodeDepth); }, QXParseResult::Ok},
        Malformed{"NestedTooDeep", [] { return Nested(qxMaxNodeDepth + 1); }, QXParseResult::Damaged},
        Malformed{"TrailingBytesAreIgnored", [] { return valid + "extra"; }, QXParseResult::Ok}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(QXFormatTest, EveryCutOfAValidFileIsDamaged)
{
    // Starts at the full magic, since a shorter piece would be InvalidType, and stops one byte
    // short of the whole file. The failing length is printed.
    for (std::size_t length = qxMagic.size(); length < valid.size(); ++length)
    {
        QXModelData data;
        ASSERT_EQ(ParseQX(std::string_view(valid).substr(0, length), data), QXParseResult::Damaged) << length;
    }
}

// [SECTION] Validation

class ValidateTest : public ::testing::Test
{
protected:
    static void Load(Model& model, QXModelData data)
    {
        // Fills the model straight from parsed data, without a file. The parameter is a copy, so
        // the caller's data is not touched.
        RendererTestAccess::TakeParsed(model, data);
    }

    std::string Run(bool expected)
    {
        // Only one capture can be open at a time, and it is closed before the check below so that
        // a failure can print the text.
        testing::internal::CaptureStdout();
        const bool result = FBXQXSerializer::Validate(left, right);
        std::string text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, expected) << text;
        return text;
    }

    Model left;
    Model right;
};

TEST_F(ValidateTest, EqualModelsValidate)
{
    Load(left, Synthetic());
    Load(right, Synthetic());
    EXPECT_EQ(Run(true), "Validating .qx...\nValidate successful\n\n");
}

TEST_F(ValidateTest, EachDifferenceIsReportedBothWays)
{
    // One entry per compared field: apply changes that field alone, and line is the report it must
    // cause.
    struct Change
    {
        const char* name;
        std::function<void(QXModelData&)> apply;
        const char* line;
    } changes[] = {
        {"transform", [](QXModelData& d) { d.root.m_transform.m[3] += 0.5f; }, "Local transform failed at node: 3\n"},
        {"vertex", [](QXModelData& d) { d.root.m_meshes[0].m_vertices[1].position.x += 0.01f; },
         "vertex position failed to match at node: 3\n"},
        {"uv", [](QXModelData& d) { d.root.m_meshes[0].m_vertices[2].texCoords.y -= 0.01f; },
         "vertex uv failed to match at node: 3\n"},
        {"weight", [](QXModelData& d) { d.root.m_meshes[0].m_vertices[0].m_weight[1] = 0.5f; },
         "bone weight failed to match at node: 3\n"},
        {"bone id", [](QXModelData& d) { d.root.m_meshes[0].m_vertices[0].m_boneId[0] = 9; },
         "bone id failed to match at node: 3\n"},
        {"child index", [](QXModelData& d) { d.root.m_children[0].m_nodeIndexRef = 8; }, "Reference failed at node: "},
        {"tps", [](QXModelData& d) { d.animations[0].m_tps += 1.0; }, "Animation m_tps failed at: 0\n"},
        {"duration", [](QXModelData& d) { d.animations[1].m_durationReal -= 0.1; }, "Animation m_durationReal failed at: 1\n"},
        {"bone assoc", [](QXModelData& d) { d.animations[0].m_channels[4].m_boneAssoc = 3; },
         "Animation m_boneAssoc failed at: 0\n"},
        {"pos key", [](QXModelData& d) { d.animations[1].m_channels[4].m_posKeys[1].value.y = -5.0f; },
         "Animation pos key failed at: 1\n"},
        {"rot time", [](QXModelData& d) { d.animations[0].m_channels[4].m_rotKeys[2].time = 7.0; },
         "Animation rot time failed at: 0\n"},
        {"key count", [](QXModelData& d) { d.animations[0].m_channels[4].m_scaleKeys.emplace_back(); },
         "Num of scale key failed at: 0\n"},
        {"bone offset", [](QXModelData& d) { d.bones[1].m[7] = 0.0f; }, "bone offset failed at: 1\n"},
    };
    // Each change is made once on either side, so a difference must be found whichever model has
    // it, such as the extra scale key on the left or on the right.
    for (const Change& change : changes)
        for (bool changeLeft : {false, true})
        {
            SCOPED_TRACE(std::string(change.name) + (changeLeft ? " on the left" : " on the right"));
            // Each pass has models of its own instead of the fixture's pair, so nothing is carried
            // over from the change before.
            Model l, r;
            QXModelData a = Synthetic(), b = Synthetic();
            change.apply(changeLeft ? a : b);
            Load(l, std::move(a));
            Load(r, std::move(b));
            testing::internal::CaptureStdout();
            EXPECT_FALSE(FBXQXSerializer::Validate(l, r));
            const std::string text = testing::internal::GetCapturedStdout();
            // Searched for and not compared whole, because the report holds more text than this
            // line.
            EXPECT_NE(text.find(change.line), std::string::npos) << text;
            EXPECT_EQ(text.find("Validate successful"), std::string::npos) << text;
            // The closing line is 17 characters with its two line ends. A shorter report would
            // make substr throw.
            EXPECT_EQ(text.substr(text.size() - 17), "Validate failed\n\n");
        }
}

TEST_F(ValidateTest, ALeftModelWithoutTheChannelStopsWithItsNode)
{
    QXModelData a = Synthetic();
    // Channel 3 stays, so only the lookup of channel 4 fails. The report names animation 1 and
    // node 4.
    a.animations[1].m_channels.erase(4);
    Load(left, std::move(a));
    Load(right, Synthetic());
    const std::string text = Run(false);
    EXPECT_NE(text.find("Animation channel failed at: 1\n -> Model: 4\n"), std::string::npos) << text;
}

TEST_F(ValidateTest, FlagsStopTheComparison)
{
    QXModelData a = Synthetic();
    a.gotBone = false;
    Load(left, std::move(a));
    Load(right, Synthetic());
    // The whole text is compared, which shows that nothing after the flag was looked at. The two
    // values are the left model's 0 and the right model's 1.
    EXPECT_EQ(Run(false), "Validating .qx...\ngotBone bool failed\n -> Model:     0\n -> Model: 1\nValidate failed\n\n");
}
} // namespace
