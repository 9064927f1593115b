#pragma once

#include <string_view>

// The platform layer's one way of writing a diagnostic line, so it can move onto the engine log in one place.
void PlatformLog(std::string_view message);
