#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "systems/core/serialization/dataobject.h"

// A fresh folder per test for the files a test writes and reads.
class DataObjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / "quillmere-dataobject" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string pathOf(const std::string& fileName) const { return (folder / fileName).string(); }

    std::string writeFile(const std::string& fileName, const std::string& bytes) const
    {
        const std::string path = pathOf(fileName);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
};

// The XML text of a tree, the easiest way to compare two trees whole.
inline std::string xmlOf(const DataObject& element)
{
    std::string text;
    element.writeToXmlString(text);
    return text;
}

// True when the element is as a default-constructed one.
inline bool isUntouched(const DataObject& element)
{
    return element.name.empty() && element.parent == nullptr && element.filename.empty() &&
           element.attributes.empty() && element.children.empty() && !element.attributeHashing &&
           element.version == 1;
}
