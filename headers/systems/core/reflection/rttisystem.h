#pragma once

// The run-time type registry. The engine object holds one; the reflection code fills it in.
class RTTISystem
{
public:
    RTTISystem() = default;
};
