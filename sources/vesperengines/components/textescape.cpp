/*
 * Turns text into a form without line breaks and back. A newline becomes a backslash and an n, and
 * a backslash is doubled, so Unescape can tell the two apart and restores what Escape was given.
 */
#include "vesperengines/components/textescape.h"

namespace TextEscape
{
std::string Escape(const std::string& value)
{
    std::string out;
    for (char c : value)
    {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\'))
        {
            out += value[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        }
        else
            out += value[i];
    }
    return out;
}
} // namespace TextEscape
