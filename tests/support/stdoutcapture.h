#pragma once

// Collects what the code under test writes to standard output.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace testsupport
{
// Captures from construction until Take; what is never taken is dropped at destruction.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        testing::internal::CaptureStdout();
    }
    ~StdoutCapture()
    {
        if (!taken)
            testing::internal::GetCapturedStdout();
    }
    std::string Take()
    {
        std::fflush(stdout);
        taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool taken = false;
};
} // namespace testsupport
