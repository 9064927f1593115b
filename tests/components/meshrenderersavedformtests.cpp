#include "components/meshrendererfixture.h"

#include "systems/core/serialization/dataobject.h"

#include <stdexcept>
#include <string>

using namespace meshrenderertest;

namespace
{
DataObject& Child(DataObject& parent, const std::string& name)
{
    DataObject& child = parent.createChild();
    child.name = name;
    return child;
}

// A "mMaterials" element with one layer under the mesh element named meshName.
DataObject& LayerUnder(DataObject& element, const std::string& meshName)
{
    DataObject& layer = Child(Child(Child(element, "mMaterials"), meshName), "0");
    layer.set("filename", "data/textures/Stone.dds");
    layer.set("type", "1");
    layer.set("shininess", "4.000000");
    layer.set("blend", "0.250000");
    return layer;
}

TEST_F(MeshRendererTest, TheSavedFormHoldsMaterialsModelAndLightMapTags)
{
    MeshRenderer* renderer = Renderer();
    renderer->CreateTextureShader(1);
    Materials layer;
    layer.type = _DISSOLVE;
    layer.dissolve = 0.5f;
    layer.dissolveEdgeColor = Vec3D(1.0f, 0.25f, 0.0f);
    layer.dissolveEdgeCount = 3;
    renderer->AddMaterials(1, layer);
    renderer->SetLightMapTag(1, 12);

    DataObject element;
    renderer->onSerialize(element);
    ASSERT_EQ(element.getChildren().size(), 3u);
    EXPECT_EQ(element.getChildren()[0]->name, "mMaterials");
    EXPECT_EQ(element.getChildren()[1]->name, "mModels");
    EXPECT_EQ(element.getChildren()[2]->name, "Lightmap");
    const DataObject& mesh = *element.getChildren()[0]->getChildren().at(0);
    EXPECT_EQ(mesh.name, "1");
    const DataObject& saved = *mesh.getChildren().at(0);
    EXPECT_EQ(saved.name, "0");
    EXPECT_EQ(saved.get("filename", ""), "-na-");
    EXPECT_EQ(saved.get("type", ""), "5");
    EXPECT_EQ(saved.get("dissolve", ""), "0.500000");
    EXPECT_EQ(saved.get("normalBlending", ""), "0.500000");
    EXPECT_EQ(saved.get("dissolveEdgeColorG", ""), "0.250000");
    EXPECT_EQ(saved.get("dissolveEdgeCount", ""), "3");
    EXPECT_EQ(saved.getAttributes().size(), 11u);
    EXPECT_EQ(element.getChildren()[1]->get("ModelName", "?"), modelPath);
    const DataObject& tag = *element.getChildren()[2]->getChildren().at(0);
    EXPECT_EQ(tag.name, "1");
    EXPECT_EQ(tag.get("uniqueID", ""), "12");

    // Read back: the layer waits as a record, the tag is restored.
    MeshRenderer copy;
    copy.onUnserialize(element);
    ASSERT_EQ(copy.GetPendingMaterials().size(), 1u);
    const _tmpTextureData& record = copy.GetPendingMaterials()[0];
    EXPECT_EQ(record.key, 1);
    EXPECT_EQ(record.filePath, "-na-");
    EXPECT_EQ(record.type, 5);
    EXPECT_EQ(record.dissolve, 0.5f);
    EXPECT_EQ(record.dissolveEdgeColor, Vec3D(1.0f, 0.25f, 0.0f));
    EXPECT_EQ(record.dissolveEdgeCount, 3);
    EXPECT_EQ(copy.GetLightMapTags().at(1), 12);
    EXPECT_EQ(copy.GetModelName(), modelPath);
}

TEST_F(MeshRendererTest, AbsentOptionalValuesReadAsTheirDefaultsAndLongNumericNamesAreRead)
{
    DataObject element;
    LayerUnder(element, "100");
    Child(Child(element, "mMaterials"), "long name");
    MeshRenderer renderer;
    renderer.onUnserialize(element);
    ASSERT_EQ(renderer.GetPendingMaterials().size(), 1u);
    const _tmpTextureData& record = renderer.GetPendingMaterials()[0];
    EXPECT_EQ(record.key, 100);
    EXPECT_EQ(record.shininess, 4.0f);
    EXPECT_EQ(record.blend, 0.25f);
    EXPECT_EQ(record.emission, 0.0f);
    EXPECT_EQ(record.normalBlending, 0.5f);
    EXPECT_EQ(record.dissolveEdgeCount, 1);
}

TEST_F(MeshRendererTest, MalformedMaterialsThrowTheConversionTexts)
{
    struct Case
    {
        const char* meshName;
        const char* attribute;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"ab", nullptr, nullptr, "invalid stoi argument"},
        {"0", "type", "", "invalid stoi argument"},
        {"0", "blend", "x", "invalid stof argument"},
        {"0", "type", "99999999999", "stoi argument out of range"},
        {"0", "shininess", "1e999", "stof argument out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        DataObject element;
        DataObject& layer = LayerUnder(element, c.meshName);
        if (c.attribute != nullptr)
            layer.set(c.attribute, c.value);
        MeshRenderer renderer;
        try
        {
            renderer.onUnserialize(element);
            ADD_FAILURE() << "no throw";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(MeshRendererTest, AModelThatDidNotLoadKeepsItsNameInTheSavedForm)
{
    DataObject element;
    Child(element, "mModels").set("ModelName", "data/models/Missing.qx");
    MeshRenderer prototype;
    {
        StdoutCapture quiet;
        prototype.onUnserialize(element);
    }
    EXPECT_EQ(prototype.GetModel(), nullptr);
    MeshRenderer* renderer = static_cast<MeshRenderer*>(Object().AddComponent(prototype));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetModel(), nullptr);
    DataObject saved;
    renderer->onSerialize(saved);
    EXPECT_EQ(saved.getChildren()[1]->get("ModelName", ""), "data/models/Missing.qx");
}

TEST_F(MeshRendererTest, ALayerSavedWithoutTextureComesBackWithoutOneAndAMissingTextureIsReportedAndSkipped)
{
    DataObject element;
    LayerUnder(element, "0").set("filename", "-na-");
    DataObject& missing = element.getChildren()[0]->getChildren()[0]->createChild();
    missing.name = "1";
    missing.set("filename", "data/textures/Missing.png");
    missing.set("type", "0");
    missing.set("shininess", "0.000000");
    missing.set("blend", "1.000000");
    MeshRenderer prototype;
    prototype.GetModelName() = modelPath;
    prototype.onUnserialize(element);
    StdoutCapture output;
    MeshRenderer* renderer = static_cast<MeshRenderer*>(Object().AddComponent(prototype));
    // Only the layer whose texture does not load is reported; no load of the image-less one is tried.
    const std::string printed = output.Take();
    const std::string error = "[ERROR]: - Unable to assign texture materials to mesh renderer, Tex is nullptr\n";
    ASSERT_GE(printed.size(), error.size());
    EXPECT_EQ(printed.substr(printed.size() - error.size()), error);
    EXPECT_EQ(printed.find(error), printed.size() - error.size()) << "reported once";
    EXPECT_EQ(printed.find("-na-"), std::string::npos);
    ASSERT_NE(renderer->GetTextureShader(0), nullptr);
    const std::vector<Materials>& layers = renderer->GetTextureShader(0)->texVec;
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].image, nullptr);
    EXPECT_EQ(layers[0].type, _SPECULAR);
    EXPECT_EQ(layers[0].shininess, 4.0f);
    EXPECT_EQ(layers[0].blend, 0.25f);
    EXPECT_TRUE(renderer->GetPendingMaterials().empty());
}
} // namespace
