#pragma once

#include <QStringList>

#include "plan/PlanState.h"

namespace qx {

// What the main window shows about the document: the status bar, the floor selector, the undo
// commands and the pressed tool button. The document calls it after each change.
class IPlanNotifier {
 public:
  virtual ~IPlanNotifier() = default;
  virtual void StatusTextsChanged(const QStringList& panels) = 0;  // five panels
  virtual void FloorListChanged(const QStringList& floorNames, int activeFloor) = 0;
  virtual void UndoStateChanged(bool canUndo, bool canRedo) = 0;
  virtual void StateChanged(TState state) = 0;
};

}  // namespace qx
