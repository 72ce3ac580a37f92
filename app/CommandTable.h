#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <map>

namespace qx {

// One command of the main window. Its name is the action's object name and the key of its
// shortcut in the settings file.
struct TCommand {
  QString name;
  QString caption;
  QKeySequence shortcut;
  std::function<void()> handler;
  QIcon icon = {};
  QString toolTip = {};  // when it says more than the caption
};

// The window's commands by name, so that nothing looks an action up through the object tree.
class TCommandTable {
 public:
  // Makes the action (caption also as tool tip and status tip) owned by `owner`.
  QAction* Add(QObject* owner, const TCommand& command);
  // An action made elsewhere (a submenu's own action) that still has a settings name.
  void Register(QAction* action) { FActions[action->objectName()] = action; }
  // nullptr when there is no such command.
  QAction* Find(const QString& name) const;
  const std::map<QString, QAction*>& All() const { return FActions; }

 private:
  std::map<QString, QAction*> FActions;
};

}  // namespace qx
