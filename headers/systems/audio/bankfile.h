#pragma once

#include <map>
#include <string>
#include <vector>

class DataObject;

// Our bank format: element trees in the engine's XML dialect. A bank ("Bank", "version" 1) holds
// "event"s ("id", "fadeOut" in ms, "spatial" 0 or 1), each with "layer"s ("file" below data/,
// "volume", "loop", "stream", optional "parameter") and "parameter"s ("name", "min", "max",
// "default"). A strings bank ("Strings") holds "path"s ("id", "value" such as "event:/level1BGM").

struct BankParameter
{
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
};

struct BankLayer
{
    // Below data/, as written in the bank ("sounds/wind.wav").
    std::string file;
    float volume = 1.0f;
    bool loop = false;
    bool stream = false;
    // A parameter whose value, normalised to its range, is the layer's gain; empty for none.
    std::string parameter;
};

struct BankEvent
{
    std::string id;
    int fadeOutMs = 0;
    bool spatial = false;
    std::vector<BankLayer> layers;
    std::vector<BankParameter> parameters;
};

struct BankFile
{
    bool isStrings = false;
    std::map<std::string, BankEvent> events;
    // Event path to event id.
    std::map<std::string, std::string> paths;
};

// Reads a bank tree; false with a reason when it is not a bank of our format (wrong root or
// version, an event without id or listed twice, a number that does not read, a layer file that
// is empty, absolute or climbs out of data/, a layer naming a parameter the event lacks, a
// parameter range that is empty or holds no default).
bool ReadBank(const DataObject& root, BankFile& bank, std::string& reason);

// The tree of a bank; ReadBank of it gives the bank back.
void WriteBank(const BankFile& bank, DataObject& root);
