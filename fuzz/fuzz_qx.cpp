// libFuzzer target for the QX model reader's parse stage: any input must parse or be refused
// cleanly, and a model that parsed must write bytes that parse back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/qxformat.h"

// The parse stage runs without an engine object: nothing is counted.
MemoryTracker* EngineMemoryTracker()
{
    return nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Most inputs should get past the magic.
    if (bytes.size() >= qxMagic.size())
        bytes.replace(0, qxMagic.size(), qxMagic);
    QXModelData model;
    if (ParseQX(bytes, model) != QXParseResult::Ok)
        return 0;
    const auto encode = [](const QXModelData& m) {
        return EncodeQX(m.name, m.gotAnim, m.gotBone, m.root, m.materials, m.animations, m.bones);
    };
    const std::string written = encode(model);
    QXModelData again;
    if (ParseQX(written, again) != QXParseResult::Ok)
        std::abort();
    if (encode(again) != written)
        std::abort();
    return 0;
}
