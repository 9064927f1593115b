#pragma once

#include <cstddef>

// A copy of count bytes into a destination of capacity bytes, with memcpy_s's contract: 0 on
// success; EINVAL for a null destination (nothing written) or a null source (the destination is
// zeroed); ERANGE when count exceeds capacity (the destination is zeroed, nothing copied).
int BoundedCopy(void* destination, std::size_t capacity, const void* source, std::size_t count);
