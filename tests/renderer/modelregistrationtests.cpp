/*
 * Checks that the renderer's model types can be found and used through the engine's run-time type
 * registry. The fixture owns an engine and initialises its registry before a test body runs; the
 * tests then look types up by full name, such as "struct Materials", and read the variable and
 * function records found there. Those records are tried on live objects too: a field is printed
 * through its offset, and methods are invoked with text arguments.
 */
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/blendnode.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/model.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ModelRegistrationTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the registry is filled again for a fresh
    // engine and no test relies on another's lookups.
    void SetUp() override { engine.rttiSys().Initialize(); }

    // A failed lookup is recorded but still returns null, because a fatal assertion cannot be used
    // in a function that returns a value. Callers must therefore check the pointer before they
    // dereference it. The cast is unchecked, so pass only names of classes or structs, not enums.
    ClassData* Class(const char* name)
    {
        auto* cls = static_cast<ClassData*>(engine.rttiSys().FindType(name));
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }

    // Linear search that returns the first match, so overloads sharing a name cannot be told
    // apart; null when nothing matches.
    static const ClassMemberFunctionData* FunctionNamed(const ClassData& cls, const std::string& name)
    {
        for (const ClassMemberFunctionData* function : cls.GetAllFunctions())
            if (function->name == name)
                return function;
        return nullptr;
    }

    VesperEngine engine;
};

TEST_F(ModelRegistrationTest, TextureKindsAreStoredByTheirNames)
{
    auto* kinds = static_cast<EnumData*>(engine.rttiSys().FindType("enum TEXTURE_TYPE"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->NameOf(0), "_DIFFUSE");
    EXPECT_EQ(kinds->NameOf(5), "_DISSOLVE");
    EXPECT_EQ(kinds->NameOf(6), "_NUM_TEX_TYPE");

    ClassData* materials = Class("struct Materials");
    ASSERT_NE(materials, nullptr);
    Materials material;
    material.type = _NORMALS;
    const ClassMemberVarData* type = materials->FindVariable("type");
    ASSERT_NE(type, nullptr);
    // The printer takes the address of the field, not of the object, hence the byte offset added
    // to the start of the material.
    EXPECT_EQ(type->type->toString(reinterpret_cast<char*>(&material) + type->offset, *type->type), "_NORMALS");
    EXPECT_EQ(materials->FindVariable("image")->type->name, "class Texture * __ptr64");
}

TEST_F(ModelRegistrationTest, ModelsAreAssetsWithPrivateDataAndInvokableOperations)
{
    ClassData* model = Class("class Model");
    ClassData* asset = Class("class Asset");
    ASSERT_TRUE(model && asset);
    EXPECT_TRUE(model->IsDerivedFrom(*asset));
    for (const char* member : {"m_name", "m_nodeHierarchy", "m_animVec", "m_metaId", "nodeCount"})
    {
        const ClassMemberVarData* variable = model->FindVariable(member);
        ASSERT_NE(variable, nullptr) << member;
        EXPECT_EQ(variable->access, AccessPrivate) << member;
    }
    // The registry makes and frees models through their own allocation family.
    void* made = model->create();
    ASSERT_NE(made, nullptr);
    Model* object = static_cast<Model*>(made);
    const ClassMemberFunctionData* noLight = FunctionNamed(*model, "setNoLight");
    const ClassMemberFunctionData* getNoLight = FunctionNamed(*model, "getNoLight");
    ASSERT_TRUE(noLight && getNoLight);
    // Arguments travel as strings and results come back the same way, so the size below is
    // compared with "0" rather than a number.
    InvokeFunction(object, *noLight, {"true"});
    EXPECT_TRUE(object->getNoLight());
    EXPECT_EQ(InvokeFunction(object, *FunctionNamed(*model, "GetAnimationSize"), {}), "0");
    // Ends the life of the object that both pointers refer to; neither may be used afterwards.
    model->destroy(made);

    for (const char* name : {"class Mesh", "struct Vertex", "struct Meshfaces", "struct TexShader", "struct _NodeMtxPair",
                             "struct NodeHierarchy", "struct BoneInfo", "struct MeshBufferContainer",
                             "struct MeshInstanceBuffer", "class Animation", "class AnimationController",
                             "struct BlendNode", "struct BlendWeight"})
        EXPECT_NE(engine.rttiSys().FindType(name), nullptr) << name;
}

TEST_F(ModelRegistrationTest, BlendNodesAreShownButNotSaved)
{
    ClassData* node = Class("struct BlendNode");
    ASSERT_NE(node, nullptr);
    const ClassMemberVarData* time = node->FindVariable("time");
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->serialize);
    EXPECT_TRUE(time->showInEditor);
    BlendNode blend;
    blend.animCtrl.startAnimation = 10.0;
    InvokeFunction(&blend, *FunctionNamed(*node, "Jump"), {"5"});
    // Jump counts from the controller's start: 10.0 + 5 = 15.0.
    EXPECT_DOUBLE_EQ(blend.time, 15.0);
    EXPECT_TRUE(Class("class AnimationController")->FindVariable("loop")->serialize);
}
} // namespace
