// libFuzzer target for the XML reader: any input must parse or fail cleanly, saying why and on a
// line the text has, and a tree that parsed must come back unchanged from the text the writer
// makes of it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "systems/core/serialization/dataobject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty())
        text[0] = '<';
    DataObject root;
    DataObject::ReadFailure failure;
    if (!root.readFromString(text, "fuzz.vpl", &failure))
    {
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        if (!text.empty() && (failure.message.empty() || failure.line == 0 || failure.line > lines))
            std::abort();
        return 0;
    }
    std::string written;
    root.writeToXmlString(written);
    DataObject again;
    if (!again.readFromString(written, "fuzz.vpl"))
        std::abort();
    std::string rewritten;
    again.writeToXmlString(rewritten);
    if (rewritten != written)
        std::abort();
    return 0;
}
