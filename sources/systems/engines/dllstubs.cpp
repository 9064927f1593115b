/*
 * Reports failures of DLL code to the debug log, with the function name and source position handed
 * in. Both entry points are noexcept and swallow whatever the logging itself throws.
 */
#include "systems/engines/dllstubs.h"

#include "systems/core/debug/debug.h"

#include <string>

namespace
{
constexpr const char* exceptionPrefix = "Unhandled Exception in DLL Code: ";
constexpr const char* unknownFailure = "Unhandled Exception in DLL Code: Unknown Error (maybe a null pointer?)";

void LogError(const char* message, const char* functionName, const std::source_location& where) noexcept
{
    try
    {
        Debug::Log(Debug::Error, message, functionName, where.file_name(), where.line());
    }
    catch (...)
    {
        // Nothing is left to tell a failure to: the guard promises its caller that it returns.
    }
}
} // namespace

void dllstub::LogException(const char* what, const char* functionName, const std::source_location& where) noexcept
{
    try
    {
        // Building the string can throw before LogError is entered, hence the outer try. A null
        // what leaves just the prefix.
        LogError((std::string(exceptionPrefix) + (what != nullptr ? what : "")).c_str(), functionName, where);
    }
    catch (...)
    {
    }
}

void dllstub::LogUnknownFailure(const char* functionName, const std::source_location& where) noexcept
{
    // The text is a constant, so nothing here can throw outside LogError's own try.
    LogError(unknownFailure, functionName, where);
}
