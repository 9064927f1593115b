#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

// The refusal of a contact set that cannot grow, told apart from other failures of a pair test so
// that the step can stop adding contacts and still finish.
class ContactLimitError : public std::runtime_error
{
public:
    ContactLimitError() : std::runtime_error("Max contacts. Too many colliding objects.") {}
};

// The records of the 2D and 3D contact sets.
namespace ContactRecords
{
// The records a set starts with.
constexpr std::uint32_t initialCount = 1024;

// The record at count, counted. When every record is in use they double, so that every pair that
// touches gets its contact, and they stay grown for the steps after, which then allocate nothing.
// Throws ContactLimitError, changing nothing, only when the memory for more cannot be had.
template<class Record>
Record* Next(std::vector<Record>& records, std::uint32_t& count)
{
    if (count >= records.size())
    {
        constexpr std::size_t largest = std::size_t{1} << 31;
        if (records.size() >= largest)
            throw ContactLimitError();
        try
        {
            records.resize(records.empty() ? initialCount : 2 * records.size());
        }
        catch (const std::bad_alloc&)
        {
            throw ContactLimitError();
        }
    }
    return &records[count++];
}
} // namespace ContactRecords
