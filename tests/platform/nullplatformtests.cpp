/*
 * Checks the platform that works without a display: its window remembers what it is told, its
 * event queue hands back what was injected, and its dialogs, clipboard and controllers give fixed
 * or stored answers. The first test creates it through CreatePlatform, the others directly, as
 * they need members such as Inject.
 */
#include "systems/platform/nullplatform.h"

#include <gtest/gtest.h>

TEST(NullPlatform, WindowKeepsItsSizeAndCoversTheScreenInFullScreen)
{
    auto platform = CreatePlatform(PlatformKind::Null);
    auto window = platform->CreateWindow({"Quillmere", "", 320, 180, true});
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{320, 180}));
    EXPECT_FALSE(window->GetContextInfo().glewInitialised);

    window->SetFullScreen(true);
    EXPECT_TRUE(window->IsFullScreen());
    // Full screen takes the size of the platform's screen, and the windowed size has to be kept
    // aside for the way back.
    EXPECT_EQ(window->GetClientSize(), platform->GetScreenSize());
    window->SetFullScreen(false);
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{320, 180}));

    window->SetCursorPosition(5, 6);
    window->ShowCursor(false);
    window->LockCursor(true);
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{5, 6}));
    EXPECT_FALSE(window->IsCursorShown());
    EXPECT_TRUE(window->IsCursorLocked());
}

TEST(NullPlatform, PumpsInjectedRecordsOnceInOrder)
{
    NullPlatform platform;
    KeyboardRecord key;
    key.virtualKey = 32;
    key.sideKey = 32;
    platform.Inject(PlatformEvent::Key(key));
    platform.Inject(PlatformEvent::Of(PlatformEventType::FocusLost));
    // The quit joins the same queue, behind the two injected records.
    platform.PostQuit();

    std::vector<PlatformEvent> records;
    platform.PumpEvents(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].type, PlatformEventType::Keyboard);
    EXPECT_EQ(records[0].keyboard.virtualKey, 32);
    EXPECT_EQ(records[1].type, PlatformEventType::FocusLost);
    EXPECT_EQ(records[2].type, PlatformEventType::Quit);

    // Emptied first, so that a record found afterwards could only come from the second pump.
    records.clear();
    platform.PumpEvents(records);
    EXPECT_TRUE(records.empty());
}

TEST(NullPlatform, AnswersDialogsKeepsTheClipboardAndHasNoControllers)
{
    NullPlatform platform;
    // Whatever the dialog prints is caught and dropped, to keep it out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(platform.GetDialogs().ShowMessageBox("Set Pixel Fail!", "Error"), MessageBoxResult::Ok);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform.GetAnsweringDialogs().Shown().size(), 1u);

    EXPECT_TRUE(platform.SetClipboardText("Avenna"));
    EXPECT_EQ(platform.GetClipboardText(), "Avenna");

    XInputState state;
    EXPECT_FALSE(platform.GetGamepads().GetState(0, state));
}
