#pragma once

#include "systems/core/reflection/typename.h"

// A data-less struct whose registered members only open a section in the editor's property view.
struct HeaderStruct
{
};
VESPER_STRUCT_NAME(HeaderStruct);
