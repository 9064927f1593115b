#pragma once

#include <exception>
#include <string>

// The message of a caught exception as the log shows it: "Unknown exception" for one that
// carries none (a plain std::exception or an empty text).
std::string ExceptionMessage(const std::exception& error);
