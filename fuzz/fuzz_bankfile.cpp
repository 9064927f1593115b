// libFuzzer target for the bank reader: any tree must read or be refused cleanly, and a bank
// that read must come back the same from the tree the writer makes of it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty())
        text[0] = '<';
    DataObject root;
    if (!root.readFromString(text, "fuzz.bank"))
        return 0;
    BankFile bank;
    std::string reason;
    if (!ReadBank(root, bank, reason))
        return 0;
    DataObject written;
    WriteBank(bank, written);
    BankFile again;
    if (!ReadBank(written, again, reason))
        std::abort();
    DataObject rewritten;
    WriteBank(again, rewritten);
    std::string first, second;
    written.writeToXmlString(first);
    rewritten.writeToXmlString(second);
    if (first != second)
        std::abort();
    return 0;
}
