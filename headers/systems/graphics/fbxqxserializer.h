#pragma once

#include "systems/graphics/qxformat.h"

#include <fstream>
#include <string>
#include <vector>

class Model;
struct NodeHierarchy;

// Writes models as QX files, and compares two models field by field for debugging.
class FBXQXSerializer
{
public:
    // Creates the folder dir (one level; an existing one is fine) and opens dir/name.qx; a file
    // that cannot be opened is reported and the writes that follow do nothing.
    FBXQXSerializer(const std::string& name, const std::string& dir);
    ~FBXQXSerializer();
    FBXQXSerializer(const FBXQXSerializer&) = delete;
    FBXQXSerializer& operator=(const FBXQXSerializer&) = delete;

    bool IsOpen() const { return stream.is_open(); }
    const std::string& GetPath() const { return path; }

    // A whole file from a model built in memory; the name field is the model's asset path.
    void WriteModel(const Model& model);
    // One node record and, recursively, its children.
    void WriteNode(const NodeHierarchy& node);
    // Closes the stream; false when a write failed.
    bool Close();

    // Prints what differs between the two models on standard output, ending with the verdict;
    // true when nothing differed.
    static bool Validate(const Model& left, const Model& right);
    // Compares two node trees, printing the first difference; true when they agree.
    static bool ValidateNode(const NodeHierarchy& left, const NodeHierarchy& right);

    // The material records of every mesh of a tree in writing order: each texture's file name
    // without folder and extension, followed by ".dds".
    static std::vector<std::vector<QXMaterialRecord>> MaterialRecordsOf(const NodeHierarchy& root);

private:
    std::ofstream stream;
    std::string path;
};
