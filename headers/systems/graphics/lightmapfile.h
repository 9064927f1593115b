#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The baked light-map files of a level: the ".lm" list of records and, per record, an RGB image
// "<index>.lmdata" beside it. This layer holds the byte format and the CPU steps of the bake; it
// makes no GL call, so the reader can be driven by a fuzzer.

// One record of the list: the map's number, the factor each channel's bytes are scaled by, its size.
struct LightMapRecord
{
    std::int32_t index = 0;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Bytes of the count field and of one record.
inline constexpr std::size_t lightMapCountSize = 4;
inline constexpr std::size_t lightMapRecordSize = 24;
// The largest edge a map may have, so a record cannot ask for an unbounded buffer.
inline constexpr std::int32_t lightMapLargestEdge = 8192;

// "data/bakedmap/" + level; for the empty name the folder itself.
std::string LightMapFolder(const std::string& level);
// Folder + "/" + level + ".lm".
std::string LightMapListPath(const std::string& level);
// Folder + "/" + index + ".lmdata".
std::string LightMapImagePath(const std::string& level, std::int32_t index);
// True for the empty name or one path segment: no "/" or "\", not "." or "..".
bool IsLightMapLevelName(const std::string& level);
// Whether a map of that size may be baked or read (both edges positive and bounded).
bool IsLightMapSize(std::int32_t width, std::int32_t height);

// Reads the list from its whole file: the count must match the file's size exactly and every
// record's size must pass IsLightMapSize. False, with the reason in error, otherwise.
bool ParseLightMapList(const unsigned char* bytes, std::size_t size, std::vector<LightMapRecord>& records,
                       std::string& error);
// The list file's bytes: the count, then the records in order (little-endian).
std::string EncodeLightMapList(const std::vector<LightMapRecord>& records);

// 3x3 weighted blur of width x height RGBA floats (rows in order) into out, alpha 0; out and in
// must not overlap.
void BlurLightMap(float* out, const float* in, int width, int height);
// The per-channel factors (the largest value of the channel, at least 1) and the RGB bytes of a
// blurred RGBA float map: round(value / factor x 255).
void LightMapToBytes(const float* rgba, int width, int height, float scale[3], unsigned char* rgb);
// Floats of an RGB byte image: byte / 255 x the channel's factor.
void LightMapToFloats(const unsigned char* rgb, int width, int height, const float scale[3], float* out);
