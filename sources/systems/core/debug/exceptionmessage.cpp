/*
 * Gives an exception's own text, or a fixed phrase for a plain std::exception or empty text.
 */
#include "systems/core/debug/exceptionmessage.h"

#include <cstring>
#include <typeinfo>

std::string ExceptionMessage(const std::exception& error)
{
    const char* text = error.what();
    if (typeid(error) == typeid(std::exception) || text == nullptr || text[0] == '\0')
        return "Unknown exception";
    return text;
}
