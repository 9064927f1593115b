// libFuzzer target for the keyword reader: the input is the unscrambled file, so the fuzzer
// works on markers directly; any input must parse or fail cleanly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "systems/core/serialization/dataobject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    DataObject::scramble(text);
    if (!text.empty() && text[0] == '<')
        return 0;
    DataObject root;
    if (!root.readFromString(text, "fuzz.vps"))
        return 0;
    std::string keyword;
    root.writeToString(keyword, true);
    std::string xml;
    root.writeToXmlString(xml);
    DataObject copy(root);
    copy.enableAttributeHashing();
    return 0;
}
