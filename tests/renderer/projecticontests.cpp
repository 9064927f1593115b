/*
 * Starts an editor's project system over a copy of the default images and checks which file kinds
 * get an icon texture. The images and the levels folder are put in place before
 * projectSystem.Init(), whose nodes and icons the checks then read.
 */
#include "renderer/imagetestsupport.h"

#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
using namespace imagetest;
using Types = EditorProjectSystem::FileTypes;

class ProjectIconTest : public GlImageTest
{
};

// The project tree draws the data set's own icons: seven textures, one per kind that has one.
TEST_F(ProjectIconTest, TheDefaultIconsAreTheDataSetsImagesAsTextures)
{
    namespace fs = std::filesystem;
    // The copy below creates only the last folder of its target, so data has to exist first.
    fs::create_directories("data");
    fs::copy(fs::path(VESPER_SOURCE_DIR) / "data" / "Default Images", "data/Default Images");
    fs::create_directories("data/levels");
    engine->rttiSys().Initialize();
    {
        EditorEngine editor;
        engine->editorEngine = &editor;
        editor.windowSystem.Init();
        renderertest::StdoutCapture quiet;
        editor.projectSystem.Init();
        const auto& icons = editor.projectSystem.defaultIcons;
        // A set drops repeats: two kinds sharing one texture would leave six names instead of
        // seven.
        std::set<std::uint64_t> names;
        for (Types type : {Types::Folder, Types::Font, Types::Shader, Types::Audio, Types::Level, Types::Archetype,
                           Types::Others})
        {
            SCOPED_TRACE(static_cast<int>(type));
            EXPECT_TRUE(glIsTexture(static_cast<GLuint>(icons[type])));
            names.insert(icons[type]);
        }
        EXPECT_EQ(names.size(), 7u);
        for (Types type : {Types::Model, Types::Fbx, Types::Texture, Types::RawImage, Types::Cpp, Types::Header,
                           Types::LUT, Types::SkyBox, Types::Any})
            EXPECT_EQ(icons[type], 0u) << static_cast<int>(type);
        // A new node takes its kind's icon.
        EXPECT_EQ(editor.projectSystem.FindNode("data/levels")->data.icon, icons[Types::Folder]);
        EXPECT_EQ(editor.projectSystem.FindNode("data/Default Images/DefaultLevel.png")->data.icon, 0u);
        // The engine holds only the address of editor, a local destroyed at the end of this block,
        // so the pointer is cleared first.
        engine->editorEngine = nullptr;
    }
    AssetEngine::UnloadAll();
}
} // namespace
