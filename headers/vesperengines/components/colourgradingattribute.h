#pragma once

class ColourGradingLUT;
class DataObject;

// The "LUT" attribute under which a component stores the colour-grading table it names, by the
// table's file path. The colour-grading trigger and the pause menu store their tables this way.

// Sets "LUT" to the table's file path; writes nothing for a null table.
void WriteColourGradingAttribute(DataObject& data, const ColourGradingLUT* table);

// With "LUT" present, table becomes the loaded table of that path (null when it does not load);
// without it, table keeps its value.
void ReadColourGradingAttribute(const DataObject& data, ColourGradingLUT*& table);
