// The editor's game window drawing the editor's test level with a GL context: the picture is the
// game's output target, letterboxed and centred between bands of equal width.
#include "editorleveldrawfixture.h"

#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/graphics/colorbuffer.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using namespace renderertest;

class GameWindowDrawTest : public EditorLevelDrawTest
{
protected:
    void SetUp() override
    {
        if (!OpenEditorTestLevel(Vec2D(160.0f, 90.0f)))
            return;
        window = new EditorGameWindow();
        editor->windowSystem.editorWindowList.push_back(window);
    }

    void Draw(ImVec2 size)
    {
        imgui->Frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(size);
            ImGui::Begin("GameTest", nullptr, ImGuiWindowFlags_NoDecoration);
            window->Render();
            ImGui::End();
        });
        glFinish();
    }

    EditorGameWindow* window = nullptr;
};

TEST_F(GameWindowDrawTest, TheGameTargetIsShownCentredBetweenBandsOfEqualWidth)
{
    Draw(ImVec2(1000.0f, 400.0f));
    Draw(ImVec2(1000.0f, 400.0f));
    ImGuiWindow* panel = FindChildRegion("Dummy");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(colorBuffers[GAME].colorTextures.empty());
    const auto texture = static_cast<std::uintptr_t>(colorBuffers[GAME].colorTextures.front());
    // The picture's quad among the panel's draw commands.
    float left = 1e9f;
    float right = -1e9f;
    const ImDrawList& list = *panel->DrawList;
    for (const ImDrawCmd& command : list.CmdBuffer)
    {
        if (reinterpret_cast<std::uintptr_t>(command.TextureId) != texture)
            continue;
        for (unsigned k = command.IdxOffset; k < command.IdxOffset + command.ElemCount; ++k)
        {
            const ImDrawVert& v = list.VtxBuffer[static_cast<int>(list.IdxBuffer[static_cast<int>(k)] + command.VtxOffset)];
            left = std::min(left, v.pos.x);
            right = std::max(right, v.pos.x);
        }
    }
    ASSERT_LT(left, right) << "the panel draws the game's target";
    EXPECT_NEAR(right - left, window->imageSize.x, 0.5f);
    const float leftBand = left - panel->Pos.x;
    const float rightBand = panel->Pos.x + panel->Size.x - right;
    EXPECT_GT(leftBand, 30.0f) << "a wide panel letterboxes at the sides";
    // Whole-pixel placement of a picture of fractional width: within two pixels of each other.
    EXPECT_NEAR(leftBand, rightBand, 2.0f);
    EXPECT_NEAR((window->imageSize.x + 30.0f) / (window->imageSize.y + 30.0f), 16.0f / 9.0f, 0.01f);

    // What the target holds is the level as its camera sees it, not a cleared frame.
    std::vector<float> pixels(4u * 160u * 90u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[GAME].fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, 160, 90, GL_RGBA, GL_FLOAT, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        const float sum = pixels[i] + pixels[i + 1] + pixels[i + 2];
        lowest = std::min(lowest, sum);
        highest = std::max(highest, sum);
    }
    EXPECT_GT(highest - lowest, 0.05f);
}
} // namespace
