/*
 * Checks dialogs that answer themselves: each call logs the box, keeps a record of it and returns
 * a result at once. The answer is the one set beforehand if the box offers it, otherwise the box's
 * default. The last test checks the two free functions that describe what a set of buttons offers
 * and defaults to.
 */
#include "systems/platform/dialogs.h"

#include "systems/core/debug/debug.h"

#include <gtest/gtest.h>

TEST(AnsweringDialogs, LogsTheBoxAndAnswersWithItsFirstButton)
{
    AnsweringDialogs dialogs;
    // The boxes are also written to standard output. GoogleTest allows one capture at a time, so
    // each one started has to be ended by reading it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialogs.ShowMessageBox("GLEW init Fail!", "Error"), MessageBoxResult::Ok);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error) << "an error box is logged as an error";
    EXPECT_NE(Debug::logList.front()->text.find("GLEW init Fail!"), std::string::npos);
    EXPECT_EQ(dialogs.ShowMessageBox("Save the level?", "Editor", MessageBoxButtons::YesNoCancel),
              MessageBoxResult::Yes);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[Error] GLEW init Fail!"), std::string::npos) << log;
    EXPECT_NE(log.find("[Editor] Save the level?"), std::string::npos) << log;

    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0].caption, "Error");
    EXPECT_EQ(dialogs.Shown()[0].text, "GLEW init Fail!");
    EXPECT_EQ(dialogs.Shown()[1].answer, MessageBoxResult::Yes);
}

TEST(AnsweringDialogs, GivesTheChosenAnswerOnlyWhereTheBoxOffersIt)
{
    AnsweringDialogs dialogs;
    // Holds for all three boxes below. The last two have no No button and fall back to Ok.
    dialogs.SetAnswer(MessageBoxResult::No);
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialogs.ShowMessageBox("Overwrite?", "Editor", MessageBoxButtons::YesNo), MessageBoxResult::No);
    EXPECT_EQ(dialogs.ShowMessageBox("Release Fail!", "Error", MessageBoxButtons::Ok), MessageBoxResult::Ok);
    EXPECT_EQ(dialogs.ShowMessageBox("Go on?", "Editor", MessageBoxButtons::OkCancel), MessageBoxResult::Ok);
    // Read only to end the capture; the text is not needed.
    testing::internal::GetCapturedStdout();
}

TEST(AnsweringDialogs, ButtonSetsOfferTheirOwnAnswers)
{
    EXPECT_TRUE(OffersAnswer(MessageBoxButtons::YesNoCancel, MessageBoxResult::Cancel));
    EXPECT_FALSE(OffersAnswer(MessageBoxButtons::YesNo, MessageBoxResult::Cancel));
    EXPECT_FALSE(OffersAnswer(MessageBoxButtons::OkCancel, MessageBoxResult::Yes));
    EXPECT_EQ(DefaultAnswer(MessageBoxButtons::OkCancel), MessageBoxResult::Ok);
    EXPECT_EQ(DefaultAnswer(MessageBoxButtons::YesNo), MessageBoxResult::Yes);
}
