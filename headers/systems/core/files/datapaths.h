#pragma once

#include <string>

// Paths of the game's data: relative to the working folder and below "data/".

// Every "\" becomes "/", and "data/" goes in front of a path that holds "data/" nowhere. Kept:
// stored files rely on "data/" anywhere, also inside a longer folder name, counting as present.
std::string ToDataPath(std::string path);

// IsSafeDataPath, with the refusal logged as an error under functionName; an empty path is
// accepted here, for the callers that answer it themselves.
bool CheckDataPath(const std::string& path, const char* functionName);

// The path a save into the data set writes to: ToDataPath of path, when that lies inside the
// working folder's "data/" as a whole (first segment "data", no ".." segment, not absolute;
// "tests/data/x" or "mydata/x" does not). Else the refusal is logged as an error under
// functionName and the result is empty.
std::string DataSavePath(const std::string& path, const char* functionName);

// True when path names an existing regular file (not a folder).
bool IsRegularFile(const std::string& path);
