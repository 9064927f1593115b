// The recorded path file: the writer's exact text, a write read back, and the reader's refusals,
// which leave the caller's path and rate as they were.

#include "support/scratchfolder.h"
#include "systems/core/debug/debug.h"
#include "vesperengines/components/motionrecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace
{
// Binary mode keeps line ends as they are in the file, so the comparison is exact. A file that
// cannot be opened reads as empty text.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds part anywhere in a logged text; the fixture empties the log first, so a hit comes from the
// running test.
bool Logged(const std::string& part)
{
    for (const Debug* entry : Debug::logList)
        if (entry->text.find(part) != std::string::npos)
            return true;
    return false;
}

// These fractions are exact in binary, so six decimals print them without rounding: -10.5 gives
// -10.500000.
std::list<PathStep> TwoSteps()
{
    return {PathStep{Vec3D(1.0f, 2.0f, 3.0f), Vec3D(350.0f, 0.0f, -10.5f)},
            PathStep{Vec3D(-4.25f, 0.0f, 100.0f), Vec3D(10.0f, 90.0f, 0.125f)}};
}

class MotionPathFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::logList.clear();
        Debug::logIDList.clear();
    }

    ScratchFolder folder;
};

TEST_F(MotionPathFileTest, TheWriterPutsEveryStepInAChildNamedByItsIndex)
{
    ASSERT_TRUE(MotionRecorder::saveRecordedPath(TwoSteps(), 15, "two.vpp"));
    // Compared character by character: the tabs, the comma and space between numbers and the
    // closing line are all part of the format. Children count from 0.
    EXPECT_EQ(ReadText("two.vpp"),
              "<Path noOfSteps=\"2\" stepsPerSecond=\"15\">\n"
              "\t<0 pos=\"1.000000, 2.000000, 3.000000\" rot=\"350.000000, 0.000000, -10.500000\"/>\n"
              "\t<1 pos=\"-4.250000, 0.000000, 100.000000\" rot=\"10.000000, 90.000000, 0.125000\"/>\n"
              "<Path/>\n");

    ASSERT_TRUE(MotionRecorder::saveRecordedPath({}, 30, "empty.vpp"));
    EXPECT_EQ(ReadText("empty.vpp"), "<Path noOfSteps=\"0\" stepsPerSecond=\"30\"/>\n");
}

TEST_F(MotionPathFileTest, APathWrittenAndReadBackHasItsStepsToSixDecimalsAndItsRate)
{
    // More digits than the six decimals written: 0.1234567 becomes 0.123457, and -0.0000004 rounds
    // to zero.
    const std::list<PathStep> written{PathStep{Vec3D(0.1234567f, -98765.4321f, 3.0f), Vec3D(359.9999f, -0.0000004f, 42.0f)},
                                      PathStep{Vec3D(7.0f, 8.0f, 9.0f), Vec3D(1.0f, 2.0f, 3.0f)}};
    std::filesystem::create_directories("data/paths");
    ASSERT_TRUE(MotionRecorder::saveRecordedPath(written, 24, "data/paths/round.vpp"));
    std::list<PathStep> read;
    int rate = 0;
    ASSERT_TRUE(MotionRecorder::loadRecordedPath(read, rate, "data/paths/round.vpp"));
    EXPECT_EQ(rate, 24);
    // Must stop the test on a mismatch, because expected is stepped along with read and has no end
    // check of its own.
    ASSERT_EQ(read.size(), written.size());
    auto expected = written.begin();
    for (const PathStep& step : read)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // Half of the sixth decimal covers the rounding in the text; the second term covers
            // float precision, which is coarser for large values. At -98765.4321 the sum is about
            // 0.0099, at 3.0 about 0.0000008.
            EXPECT_NEAR(step.position[axis], expected->position[axis], 0.5e-6 + 1e-7 * std::abs(expected->position[axis]));
            EXPECT_NEAR(step.rotation[axis], expected->rotation[axis], 0.5e-6 + 1e-7 * std::abs(expected->rotation[axis]));
        }
        ++expected;
    }
}

struct ReaderCase
{
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Absent: no file at all.
    const char* text;
    bool read;
    // When read: the rate and the steps' x positions.
    int rate;
    // Its length is the expected number of steps too. Refused rows leave this and rate unused.
    std::vector<float> positionsX;
};

class MotionPathReaderTest : public MotionPathFileTest, public ::testing::WithParamInterface<ReaderCase>
{
};

TEST_P(MotionPathReaderTest, ReadsWhatTheFileHoldsOrChangesNothing)
{
    const ReaderCase& c = GetParam();
    if (c.text != nullptr)
        ScratchFolder::Write("case.vpp", c.text);
    // What the caller held before: one step and a rate of its own.
    std::list<PathStep> path{PathStep{Vec3D(5.0f, 5.0f, 5.0f), Vec3D(6.0f, 6.0f, 6.0f)}};
    // No row has a rate of 7 or a position of 5, so a value left over from before would show. A
    // successful read must replace the step held here, not append to it.
    int rate = 7;
    const bool read = MotionRecorder::loadRecordedPath(path, rate, "case.vpp");
    EXPECT_EQ(read, c.read);
    if (!c.read)
    {
        // Two refused rows have a valid count and rate and fail only at a step, so nothing may
        // reach the caller until the whole file has been read.
        EXPECT_EQ(rate, 7);
        ASSERT_EQ(path.size(), 1u);
        EXPECT_EQ(path.front().position, Vec3D(5.0f, 5.0f, 5.0f));
        EXPECT_EQ(path.front().rotation, Vec3D(6.0f, 6.0f, 6.0f));
        EXPECT_TRUE(Logged("case.vpp")) << "the refusal names the file";
        return;
    }
    EXPECT_EQ(rate, c.rate);
    std::vector<float> positionsX;
    for (const PathStep& step : path)
        positionsX.push_back(step.position.x);
    EXPECT_EQ(positionsX, c.positionsX);
}

// The count decides how many steps come out: 1 with two children gives one step, 3 with one child
// gives that step and two more at x 0. It may be 0 but not above 1000000; -1 wraps to a large
// unsigned value and meets the same limit. The rate must be above 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionPathReaderTest,
    ::testing::Values(
        ReaderCase{"NotXml", "noOfSteps=2 stepsPerSecond=15", false, 0, {}},
        ReaderCase{"MissingFile", nullptr, false, 0, {}},
        ReaderCase{"MoreChildrenThanSteps",
                   "<Path noOfSteps=\"1\" stepsPerSecond=\"15\">\n\t<0 pos=\"1, 0, 0\" rot=\"0, 0, 0\"/>\n"
                   "\t<1 pos=\"2, 0, 0\" rot=\"0, 0, 0\"/>\n<Path/>\n",
                   true, 15, {1.0f}},
        ReaderCase{"FewerChildrenThanSteps",
                   "<Path noOfSteps=\"3\" stepsPerSecond=\"10\">\n\t<0 pos=\"1, 0, 0\" rot=\"0, 0, 0\"/>\n<Path/>\n",
                   true, 10, {1.0f, 0.0f, 0.0f}},
        // The reader walks the children in order and does not look at their names or the root's.
        ReaderCase{"NamesIgnored",
                   "<Route noOfSteps=\"2\" stepsPerSecond=\"5\">\n\t<b pos=\"3, 0, 0\" rot=\"0, 0, 0\"/>\n"
                   "\t<a pos=\"4, 0, 0\" rot=\"0, 0, 0\"/>\n<Route/>\n",
                   true, 5, {3.0f, 4.0f}},
        ReaderCase{"NoCount", "<Path stepsPerSecond=\"15\"/>\n", false, 0, {}},
        ReaderCase{"NoRate", "<Path noOfSteps=\"0\"/>\n", false, 0, {}},
        ReaderCase{"StepWithoutPosition",
                   "<Path noOfSteps=\"1\" stepsPerSecond=\"15\">\n\t<0 rot=\"0, 0, 0\"/>\n<Path/>\n", false, 0, {}},
        ReaderCase{"CountNotANumber", "<Path noOfSteps=\"many\" stepsPerSecond=\"15\"/>\n", false, 0, {}},
        ReaderCase{"RateNotANumber", "<Path noOfSteps=\"0\" stepsPerSecond=\"fast\"/>\n", false, 0, {}},
        ReaderCase{"PositionNotANumber",
                   "<Path noOfSteps=\"1\" stepsPerSecond=\"15\">\n\t<0 pos=\"x, 1, 2\" rot=\"0, 0, 0\"/>\n<Path/>\n",
                   false, 0, {}},
        ReaderCase{"CountAboveAMillion", "<Path noOfSteps=\"1000001\" stepsPerSecond=\"15\"/>\n", false, 0, {}},
        ReaderCase{"NegativeCountWrapsAboveTheLimit", "<Path noOfSteps=\"-1\" stepsPerSecond=\"15\"/>\n", false, 0, {}},
        ReaderCase{"RateZero", "<Path noOfSteps=\"0\" stepsPerSecond=\"0\"/>\n", false, 0, {}},
        ReaderCase{"RateNegative", "<Path noOfSteps=\"0\" stepsPerSecond=\"-3\"/>\n", false, 0, {}},
        ReaderCase{"EmptyPath", "<Path noOfSteps=\"0\" stepsPerSecond=\"15\"/>\n", true, 15, {}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST_F(MotionPathFileTest, NamesOutsideTheDataFolderAreRefusedBothWays)
{
    ScratchFolder::Write("inside/kept.vpp", "<Path noOfSteps=\"0\" stepsPerSecond=\"15\"/>\n");
    // An absolute path, one that climbs and comes back to this folder, and one that climbs out:
    // the second is refused too, although it would not leave.
    for (const char* name : {"/tmp/vesper-path-outside.vpp", "inside/../kept.vpp", "../escaped.vpp"})
    {
        SCOPED_TRACE(name);
        // Emptied for each name, or the first refusal would satisfy the check for the other two.
        Debug::logList.clear();
        Debug::logIDList.clear();
        EXPECT_FALSE(MotionRecorder::saveRecordedPath(TwoSteps(), 15, name));
        EXPECT_FALSE(std::filesystem::exists(name));
        EXPECT_TRUE(Logged("Path leaves the data folder, refused: "));

        // Not empty, so that a refused read which clears the list would be noticed.
        std::list<PathStep> path = TwoSteps();
        int rate = 9;
        EXPECT_FALSE(MotionRecorder::loadRecordedPath(path, rate, name));
        EXPECT_EQ(path.size(), 2u);
        EXPECT_EQ(rate, 9);
    }
    // A relative name stays as written: nothing is put in front of it.
    std::list<PathStep> path;
    int rate = 0;
    EXPECT_TRUE(MotionRecorder::loadRecordedPath(path, rate, "inside/kept.vpp"));
    EXPECT_EQ(rate, 15);
}
} // namespace
