// The heap counter's probe, linked as the loaders' fuzz targets are: the input names one misuse
// of a block of the counting operators, which must end in AddressSanitizer's report. It shows
// that in the fuzz build the sanitizer sees the real bounds and allocation form of every block,
// as it does in the test build. Run once per probe on a file holding its name: underflow1,
// underflow16, array-freed-single or single-freed-array.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace
{
// Keeps the compiler from seeing through the misuse.
template<typename T>
T* Keep(T* pointer)
{
    asm volatile("" : "+r"(pointer));
    return pointer;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string probe(reinterpret_cast<const char*>(data), size);
    while (!probe.empty() && (probe.back() == '\n' || probe.back() == ' '))
        probe.pop_back();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
    if (probe == "underflow1")
    {
        char* block = Keep(new char[32]);
        Keep(block - 1)[0] = 1;
        delete[] block;
    }
    else if (probe == "underflow16")
    {
        char* block = Keep(static_cast<char*>(::operator new(32)));
        Keep(block - 16)[0] = 1;
        ::operator delete(block);
    }
    else if (probe == "array-freed-single")
        delete Keep(new int[4]);
    else if (probe == "single-freed-array")
        delete[] Keep(new std::uint64_t(1));
    else
    {
        std::fprintf(stderr, "heapprobe: no probe \"%s\"\n", probe.c_str());
        return 0;
    }
#pragma GCC diagnostic pop
    // Reached only when the sanitizer missed the misuse.
    std::fprintf(stderr, "heapprobe: %s went unreported\n", probe.c_str());
    return 0;
}
