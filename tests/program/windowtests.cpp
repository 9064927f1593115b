/*
 * Checks the letterbox arithmetic by itself, then a real window: its title, GL context, viewport,
 * full-screen switch and icon. GameWindowTest builds the platform, engine and window for each test
 * and takes them down in reverse. WindowIconTest wraps that in a working folder, because the icon
 * file has to be in its chosen state before the window is made. Results are read back from GL, SDL
 * or the X server rather than from the engine alone.
 */
#include "programfixture.h"
#include "windowicon.h"

#include "support/displaydrivers.h"

#include "systems/engines/viewport.h"
#include "systems/platform/iconfile.h"
#include "systems/platform/sdlwindow.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace
{
using namespace programtest;

TEST(LetterboxViewportTest, TheGameAreaIsTheLargestCentred16By9Rectangle)
{
    struct Case
    {
        float width, height;
        Viewport expected;
    };
    // At 800 x 600 the width is the limit: 800 * 9 / 16 = 450, leaving 150 rows, 75 on each side.
    // At 1280 x 600 the height is: 1066.67 is cut to 1066, and the 214 columns left give 107.
    const Case cases[] = {
        {1920.0f, 1200.0f, {0, 60, 1920, 1080}},
        {2560.0f, 1080.0f, {320, 0, 1920, 1080}},
        {1280.0f, 720.0f, {0, 0, 1280, 720}},
        {800.0f, 600.0f, {0, 75, 800, 450}},
        {1280.0f, 600.0f, {107, 0, 1066, 600}},
        // A minimised window: the height counts as 1.
        {0.0f, 0.0f, {0, 0, 0, 0}},
        {1000.0f, 0.0f, {499, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(LetterboxViewport(c.width, c.height), c.expected);
    }
}

// The engine's window on the real platform layer (under Xvfb), made as the start-up makes it.
class GameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        // Without a usable platform the test is skipped with the reason, not failed.
        platform = AnsweringSdlPlatform(why);
        if (!platform)
            GTEST_SKIP() << why;
        engine.emplace();
        // The engine gets a bare pointer; the fixture keeps ownership, so the platform has to
        // outlive the engine's use of it.
        VesperEngineTestAccess::SetPlatform(*engine, platform.get());
        GameEngine::gameEngine = &game;
        engine->windowSize = Vec2D(800.0f, 600.0f);
        ASSERT_TRUE(VesperEngineTestAccess::SetUpWindow(*engine));
        window = static_cast<SdlWindow*>(VesperEngine::GetWindow());
        KeepDisplayDriversLoaded();
    }

    // GoogleTest runs this after a skipped or failed SetUp too, hence the check for an engine. The
    // window is released while the platform is still attached, and the platform goes last.
    void TearDown() override
    {
        GameEngine::gameEngine = nullptr;
        if (engine)
        {
            Input::UnregisterDevices();
            VesperEngineTestAccess::ReleaseWindow(*engine);
            VesperEngineTestAccess::SetPlatform(*engine, nullptr);
            engine.reset();
        }
        platform.reset();
    }

    // Pumps until the client area has the size, as the window server answers in its own time.
    bool WaitForClientSize(WindowExtent size)
    {
        // Gives up after 200 waits of 5 ms, about a second; the comparison after the loop decides
        // the result. The events pumped here are dropped.
        for (int tries = 0; tries < 200 && window->GetClientSize() != size; ++tries)
        {
            std::vector<PlatformEvent> events;
            platform->PumpEvents(events);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return window->GetClientSize() == size;
    }

    static Viewport CurrentViewport()
    {
        GLint values[4] = {};
        glGetIntegerv(GL_VIEWPORT, values);
        return {values[0], values[1], values[2], values[3]};
    }

    // Reads from the framebuffer currently bound for reading, with y counted from the bottom as in
    // the viewport.
    static int RedAt(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0];
    }

    // Declared before the engine, so that it is destroyed after it even without TearDown.
    std::unique_ptr<Platform> platform;
    std::optional<VesperEngine> engine;
    GameEngine game;
    // Not owned; it is valid from SetUp until TearDown releases the window.
    SdlWindow* window = nullptr;
};

TEST_F(GameWindowTest, TheWindowIsTitledAndCarriesACompatibilityContextWithALetterboxedViewport)
{
    EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "Quillmere");
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{800, 600}));
    const GlContextInfo& context = window->GetContextInfo();
    EXPECT_TRUE(context.glewInitialised);
    // Folds the version into one number: 4.5 becomes 45, the lowest accepted.
    EXPECT_GE(context.majorVersion * 10 + context.minorVersion, 45);
    EXPECT_TRUE(context.depthBits == 32 || context.depthBits == 24) << context.depthBits;
    // Vertical sync is asked for; what the platform granted is what it reports.
    EXPECT_EQ(context.swapInterval, SDL_GL_GetSwapInterval());
    // -1 is adaptive sync, 1 plain vertical sync and 0 none.
    EXPECT_TRUE(context.swapInterval == -1 || context.swapInterval == 1 || context.swapInterval == 0);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0);
    // Starts as the wrong answer, so a query that writes nothing fails the check.
    GLint clamp = GL_TRUE;
    glGetIntegerv(GL_CLAMP_READ_COLOR, &clamp);
    EXPECT_EQ(clamp, GL_FALSE);
    EXPECT_EQ(CurrentViewport(), (Viewport{0, 75, 800, 450}));
    EXPECT_EQ(VesperEngine::GetWindowSize().x, 800.0f);
    EXPECT_EQ(VesperEngine::GetScreenSize().x, static_cast<float>(platform->GetScreenSize().width));
    // The icon file is missing here, which is no failure.
    EXPECT_TRUE(static_cast<AnsweringDialogs&>(platform->GetDialogs()).Shown().empty());
}

TEST_F(GameWindowTest, EachClientSizeGetsItsLetterboxedGameArea)
{
    // Covers bars above and below (800 x 600), no bars (1280 x 720) and bars at the sides (1280 x
    // 600).
    const WindowExtent sizes[] = {{800, 600}, {1280, 720}, {1200, 720}, {1280, 600}, {640, 640}};
    for (const WindowExtent& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        SDL_SetWindowSize(window->Handle(), size.width, size.height);
        ASSERT_TRUE(WaitForClientSize(size));
        // The wait dropped its events, so the engine is given the new size directly before it
        // clears.
        engine->windowSize = Vec2D(static_cast<float>(size.width), static_cast<float>(size.height));
        VesperEngineTestAccess::ClearFrame(*engine);
        const Viewport expected = LetterboxViewport(engine->windowSize.x, engine->windowSize.y);
        EXPECT_EQ(CurrentViewport(), expected);
        // The game area must be visibly red in its middle, while the bars must have no red at all.
        EXPECT_GT(RedAt(expected.x + expected.width / 2, expected.y + expected.height / 2), 30);
        // Without an offset there is no bar on that side, and the sample would land in the game
        // area. At 1280 x 600 it is taken at column 53.
        if (expected.x > 0)
        {
            EXPECT_EQ(RedAt(expected.x / 2, size.height / 2), 0);
        }
        if (expected.y > 0)
        {
            EXPECT_EQ(RedAt(size.width / 2, expected.y / 2), 0);
        }
    }
}

TEST_F(GameWindowTest, AWindowedStartKeepsTheSizeAndFullScreenReturnsToIt)
{
    // The argument is the wanted state, not a flip: asking for a window while already in one must
    // change nothing.
    VesperEngine::ToggleFullScreen(false);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_TRUE(WaitForClientSize({800, 600}));

    VesperEngine::ToggleFullScreen(true);
    EXPECT_TRUE(game.runInFullScreen);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_TRUE(WaitForClientSize(platform->GetScreenSize()));

    VesperEngine::ToggleFullScreen(false);
    EXPECT_FALSE(game.runInFullScreen);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_TRUE(WaitForClientSize({800, 600}));
}

enum class IconFile
{
    Shipped,
    Damaged,
    Missing,
};

// The window made as the start-up makes it, in a working folder whose "VesperLib/Vesper.ico" is
// the shipped icon, a damaged file or missing.
class WindowIconTest : public GameWindowTest
{
protected:
    // The default lets GoogleTest construct this fixture itself; derived fixtures pass another
    // state.
    explicit WindowIconTest(IconFile file = IconFile::Shipped) : file(file) {}

    void SetUp() override
    {
        // The folder comes first because the icon's path is relative, and the log is cleared so
        // that the tests see only this start's messages.
        folder.emplace();
        ClearLog();
        const fs::path icon = VesperEngine::windowIconFile;
        fs::create_directories(icon.parent_path());
        // The damaged file's first bytes include zeros, so their length is given explicitly; a
        // plain C string would end at the first one.
        if (file == IconFile::Shipped)
            fs::copy_file(fs::path(VESPER_SOURCE_DIR) / icon, icon);
        else if (file == IconFile::Damaged)
            WriteText(icon, std::string("\0\0\1\0\1\0", 6) + "not the directory of an icon");
        // Runs last, since making the window is what reads the icon file.
        GameWindowTest::SetUp();
    }

    void TearDown() override
    {
        // The window goes before the folder it was started in.
        GameWindowTest::TearDown();
        folder.reset();
    }

    const IconFile file;
    std::optional<WorkingFolder> folder;
};

TEST_F(WindowIconTest, TheWindowCarriesTheShippedIconsSixteenPixelPicture)
{
    IconImage icon;
    std::string error;
    ASSERT_TRUE(ReadIconFile(VesperEngine::windowIconFile, windowIconSize, icon, error)) << error;
    ASSERT_EQ(icon.width, 16);
    // The property begins with width and height, so a 16 x 16 picture makes 258 values in all.
    std::vector<unsigned long> expected = {16, 16};
    // Repacks RGBA bytes as ARGB: red 10, green 20, blue 30 and alpha FF (hex) become FF102030.
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4)
        expected.push_back(static_cast<unsigned long>(icon.rgba[i + 3]) << 24 | static_cast<unsigned long>(icon.rgba[i]) << 16 |
                           static_cast<unsigned long>(icon.rgba[i + 1]) << 8 | icon.rgba[i + 2]);
    EXPECT_EQ(WindowIconProperty(window->Handle()), expected);
    EXPECT_FALSE(LogHas(Debug::Warning, "Window icon"));
}

class MissingWindowIconTest : public WindowIconTest
{
protected:
    MissingWindowIconTest() : WindowIconTest(IconFile::Missing) {}
};

TEST_F(MissingWindowIconTest, LeavesTheDefaultIconWithoutAWord)
{
    EXPECT_TRUE(WindowIconProperty(window->Handle()).empty());
    // Searches the whole log whatever the severity, so even an informational line with "icon" in
    // it fails.
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_EQ(entry.text.find("icon"), std::string::npos) << entry.text;
    EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "Quillmere");
}

class DamagedWindowIconTest : public WindowIconTest
{
protected:
    DamagedWindowIconTest() : WindowIconTest(IconFile::Damaged) {}
};

// Unlike a missing file, a damaged one must leave a warning that names it, yet still no dialog.
TEST_F(DamagedWindowIconTest, LeavesTheDefaultIconAndSaysWhy)
{
    EXPECT_TRUE(WindowIconProperty(window->Handle()).empty());
    EXPECT_TRUE(LogHas(Debug::Warning, "Window icon \"VesperLib/Vesper.ico\" not used"));
    EXPECT_TRUE(static_cast<AnsweringDialogs&>(platform->GetDialogs()).Shown().empty());
}
} // namespace
