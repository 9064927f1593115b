// libFuzzer target for the light-map list reader: any input must be read or refused cleanly,
// and a list that was read must write bytes that read back to the same records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "systems/graphics/lightmapfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<LightMapRecord> records;
    std::string error;
    if (!ParseLightMapList(data, size, records, error))
        return 0;
    for (const LightMapRecord& record : records)
        if (!IsLightMapSize(record.width, record.height))
            std::abort();
    const std::string written = EncodeLightMapList(records);
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0)
        std::abort();
    return 0;
}
