/*
 * Saves a colour grading table as its file path under a single key and loads it from that path
 * again.
 */
#include "vesperengines/components/colourgradingattribute.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/colourgradinglut.h"

namespace
{
constexpr const char* lutKey = "LUT";
} // namespace

void WriteColourGradingAttribute(DataObject& data, const ColourGradingLUT* table)
{
    if (table != nullptr)
        data.set(lutKey, table->GetFilePath());
}

void ReadColourGradingAttribute(const DataObject& data, ColourGradingLUT*& table)
{
    // Without the key the caller's pointer stays as it was, so a default set earlier survives.
    if (data.exists(lutKey))
        table = AssetEngine::Load<ColourGradingLUT>(data.get(lutKey, ""));
}
