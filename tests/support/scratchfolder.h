#pragma once

// A fresh working folder for one test: the game's paths are relative to the working folder, so
// a test that writes "data/..." works in its own folder and leaves nothing behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchFolder
{
public:
    ScratchFolder() : previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesper-scratch-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Cannot make a scratch folder");
        folder = pattern;
        std::filesystem::current_path(folder);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::current_path(previous, error);
        std::filesystem::remove_all(folder, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes text into the file at path below the folder, making its folders.
    static void Write(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file(path);
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The whole file at path, or nothing when it cannot be read.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};
