#include "systems/core/reflection/typename.h"

std::string TemplateTypeName(const std::string& templ, std::initializer_list<std::string> arguments)
{
    std::string name = templ + "<";
    bool first = true;
    for (const std::string& argument : arguments)
    {
        if (!first)
            name += ",";
        name += argument;
        first = false;
    }
    if (!name.empty() && name.back() == '>')
        name += " ";
    return name + ">";
}

std::string StripTypeKeyword(const std::string& name)
{
    for (const char* keyword : {"class ", "struct ", "union ", "enum "})
    {
        const std::string prefix = keyword;
        if (name.compare(0, prefix.size(), prefix) == 0)
            return name.substr(prefix.size());
    }
    return name;
}
