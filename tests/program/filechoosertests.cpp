// Typed text through the SDL platform, the maximised window and the file chooser drawn with Dear
// ImGui over the window, each driven by SDL events pushed before the call.

#include "sdlinput.h"

#include "support/displaydrivers.h"
#include "support/scratchfolder.h"
#include "systems/platform/modaldialogloop.h"
#include "systems/platform/sdlplatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
class ChooserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<SdlPlatform>(PlatformSettings{false});
        window = platform->CreateWindow({"chooser test", "", 320, 240, true});
        KeepDisplayDriversLoaded();
        std::vector<PlatformEvent> ignored;
        for (int i = 0; i < 5; ++i)
        {
            SDL_Delay(2);
            platform->PumpEvents(ignored);
        }
        ScratchFolder::Write("data/levels/A.vpl", "a");
        ScratchFolder::Write("data/notes.txt", "n");
    }
    void TearDown() override
    {
        window.reset();
        platform.reset();
    }

    static void Type(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        SDL_PushEvent(&event);
    }
    static void Press(SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN) { programtest::PushKey(type, scancode); }

    ScratchFolder folder;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<PlatformWindow> window;
};

TEST_F(ChooserTest, TypedTextArrivesAsOneTextRecord)
{
    Type("a\xC3\xA9");
    std::vector<PlatformEvent> records;
    platform->PumpEvents(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, PlatformEventType::Text);
    EXPECT_STREQ(records[0].text, "a\xC3\xA9");
    window->Maximize();
}

TEST(TextRecordTest, ALongTextIsCutAtACharacterBoundary)
{
    const std::string ascii(40, 'x');
    EXPECT_EQ(std::string(PlatformEvent::Text(ascii.c_str()).text), std::string(31, 'x'));
    // 30 plain bytes and a two-byte character that would straddle the end: the character goes whole.
    const std::string straddling = std::string(30, 'x') + "\xC3\xA9";
    EXPECT_EQ(std::string(PlatformEvent::Text(straddling.c_str()).text), std::string(30, 'x'));
    const std::string fits = std::string(29, 'x') + "\xC3\xA9";
    EXPECT_EQ(std::string(PlatformEvent::Text(fits.c_str()).text), fits);
}

TEST_F(ChooserTest, ASaveChooserReturnsTheTypedNameInItsFolder)
{
    FileChooserRequest request;
    request.save = true;
    request.title = "Save";
    request.filter = {{"Level File", "*.vpl"}};
    // A key let go first: the name field has the keyboard by the time the name is typed.
    Press(SDL_SCANCODE_LSHIFT, SDL_KEYUP);
    Type("New.vpl");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "data/New.vpl");
}

TEST_F(ChooserTest, EscapeCancelsAndAnOpenChooserTakesOnlyAnExistingFile)
{
    FileChooserRequest request;
    request.title = "Open";
    request.mustExist = true;
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "");
    // A name that names no file is not taken; the escape then cancels.
    Press(SDL_SCANCODE_LSHIFT, SDL_KEYUP);
    Type("Missing.vpl");
    Press(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "");
    // A start folder that does not exist offers nothing.
    request.startFolder = "nowhere";
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "");
}
TEST_F(ChooserTest, APathTypedWithSlashesIsOpenedAndTheKeysAreLeftUpForTheProgram)
{
    FileChooserRequest request;
    request.title = "Open";
    request.filter = {{"Level File", "*.vpl"}};
    request.mustExist = true;
    // Typed before the chooser has drawn; the filter's extension left out.
    Type("data/levels/A");
    Press(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_RETURN, SDL_KEYUP);
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "data/levels/A.vpl");
    // The program never saw Enter go down, and sees it go up: no key stays held there.
    std::vector<PlatformEvent> records;
    platform->PumpEvents(records);
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const PlatformEvent& record) { return record.type == PlatformEventType::Keyboard; }));
}

// A close of the window cancels the chooser and reaches the program, which closes as it would;
// a message box up at the time takes it as its own close and answers its escape answer, and one
// of Yes and No, which Escape does not answer, stays up for its buttons.
TEST_F(ChooserTest, AWindowCloseCancelsTheChooserForTheProgramAndAnswersABox)
{
    const auto pushClose = [] {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    };
    const auto closes = [this] {
        std::vector<PlatformEvent> records;
        platform->PumpEvents(records);
        return std::count_if(records.begin(), records.end(),
                             [](const PlatformEvent& record) { return record.type == PlatformEventType::Close; });
    };
    FileChooserRequest request;
    request.title = "Open";
    pushClose();
    EXPECT_EQ(platform->GetDialogs().ChooseFile(request), "");
    EXPECT_EQ(closes(), 1);

    pushClose();
    EXPECT_EQ(platform->GetDialogs().ShowMessageBox("Do you want to save the levels?", "Are you sure?",
                                                    MessageBoxButtons::YesNoCancel, MessageBoxIcon::Warning),
              MessageBoxResult::Cancel);
    EXPECT_EQ(closes(), 0);

    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(platform->GetDialogs().ShowMessageBox("Go on?", "Are you sure?", MessageBoxButtons::YesNo),
              MessageBoxResult::Yes);
    pushClose();
    Press(SDL_SCANCODE_ESCAPE);
    Press(SDL_SCANCODE_ESCAPE, SDL_KEYUP);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(platform->GetDialogs().ShowMessageBox("Go on?", "Are you sure?", MessageBoxButtons::YesNo),
              MessageBoxResult::Yes);
    EXPECT_EQ(closes(), 0);
}
// A termination signal while a question is up ends it with its escape answer, so the program's quit
// is not held by a box nobody answers.
TEST_F(ChooserTest, ATerminationRequestEndsAnUnansweredBox)
{
    // From another thread, as a signal comes while the box waits for events; Escape after a few
    // seconds, so a box that ignores the request fails the test rather than holding it.
    std::atomic<bool> answered{false};
    std::thread signal([&answered] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        RequestModalDialogQuit();
        for (int waited = 0; waited < 50 && !answered; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!answered)
            Press(SDL_SCANCODE_ESCAPE);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform->GetDialogs().ShowMessageBox("Do you want to save the levels?", "Are you sure?",
                                                    MessageBoxButtons::YesNoCancel, MessageBoxIcon::Warning),
              MessageBoxResult::Cancel);
    const auto took = std::chrono::steady_clock::now() - start;
    answered = true;
    signal.join();
    EXPECT_LT(took, std::chrono::seconds(4));
}
} // namespace
