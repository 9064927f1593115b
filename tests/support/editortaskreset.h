#pragma once

// The editor's task system keeps its queue, undo and redo groups and history in statics; a test
// that ran tasks empties them so the next test starts from no history.

#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"

namespace testsupport
{
inline void ResetEditorTasks()
{
    EditorTaskSystem::ClearPendingTasks();
    EditorTaskSystem::undoGroups.clear();
    EditorTaskSystem::redoGroups.clear();
    EditorTaskSystem::taskHistory.clear();
}
} // namespace testsupport
