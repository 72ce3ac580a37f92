#include "app/CommandTable.h"

namespace qx {

QAction* TCommandTable::Add(QObject* owner, const TCommand& command) {
  auto* action = new QAction(command.caption, owner);
  action->setObjectName(command.name);
  action->setShortcut(command.shortcut);
  action->setIcon(command.icon);
  action->setToolTip(command.toolTip.isEmpty() ? command.caption : command.toolTip);
  action->setStatusTip(command.caption);
  QObject::connect(action, &QAction::triggered, owner, [handler = command.handler] { handler(); });
  FActions[command.name] = action;
  return action;
}

QAction* TCommandTable::Find(const QString& name) const {
  const auto found = FActions.find(name);
  return found == FActions.end() ? nullptr : found->second;
}

}  // namespace qx
