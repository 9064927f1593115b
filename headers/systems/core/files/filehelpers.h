#pragma once

#include <string>

// Whole-file reading and writing, and the splitting of path strings. The file functions never
// throw: they write their messages to the standard error stream and return empty or false.

// The file's bytes, or an empty string on any error (use the overload below to tell the two apart).
std::string ReadFileToString(const std::string& path);
// True when the file was read; content then holds all of its bytes (and may be empty).
bool ReadFileToString(const std::string& path, std::string& content);

// Mode 0 creates a new file (fails when it exists), 2 appends (creating a missing file), any
// other mode creates or replaces. A replaced file is written beside the old one and renamed over
// it, so a failed write leaves the old file whole. True when every byte was written.
bool WriteStringToFile(const std::string& content, const std::string& path, int mode);

// True for the temporary file a replacing write of this process makes beside its target.
bool IsOwnTemporaryPath(const std::string& path);

// The path helpers read "\" as "/".

// The part after the last "/" ("data/levels/One.vpl" gives "One.vpl").
std::string FileNameWithExt(std::string path);
// The file name without directory and extension ("data/levels/One.vpl" gives "One").
std::string FileNameOnly(std::string path);
// The file name's text after its last ".", or empty ("data/levels/One.vpl" gives "vpl").
std::string FileExtension(std::string path);
// The part before the last "/", or empty for a bare file name ("data/levels/One.vpl" gives "data/levels").
std::string FileDirectory(std::string path);

// False for a path that could leave the data folder: an absolute path (also "C:..."), or one
// with a ".." segment. Paths read from data files pass this before they are opened.
bool IsSafeDataPath(std::string path);
