#pragma once

// What the player camera guides toward, handed to its plug-in slots by value. The camera's
// component brings the record's members and its nested GuideType; until then the record is empty,
// so the slots that take it by value already have their final shape and both sides of the plug-in
// boundary compile the same declaration.
struct GuideTargetData
{
};
