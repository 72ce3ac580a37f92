#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QImage;
class QListWidget;
class QMenuBar;
class QPainter;
class QRect;
class QWidget;

namespace qx {

class TfrmShortcutChange;

// One listed command and the shortcut being edited for it (stored form, 0 for none).
struct TTempShortCut {
  int ShortCut = 0;
  QPointer<QAction> MenuItem;
};

// Item names that the shortcut editor never lists.
bool IsExcludedMenuItem(const QString& name);
// The text of a command's row: the captions from the menu bar down to the item, each without its
// first "&", joined by " -> "; untitled levels leave no trace. `chain` runs from the top menu
// to the item.
QString GetMenuItemPath(const QList<const QAction*>& chain);

// Lists the commands of a main menu with their shortcuts in a list control, lets the user change
// them (double-click a row) and keeps them in a section of the settings file. The menu is walked
// each time, so commands added to it later are listed without changes here.
class TShortcutEditor {
 public:
  // `inform` shows a message to the user.
  TShortcutEditor(QListWidget* AList, std::function<void(const QString&)> inform);
  ~TShortcutEditor();
  TShortcutEditor(const TShortcutEditor&) = delete;
  TShortcutEditor& operator=(const TShortcutEditor&) = delete;

  // Every item of the menu whose name is a key of the section takes the stored shortcut.
  static void LoadShortCuts(const QMenuBar& MainMenu, const QString& IniFile, const QString& Section);
  // Remembers the file and section and fills the list from the menu as it is now.
  void Execute(const QMenuBar& MainMenu, const QString& IniFile, const QString& Section);
  // Writes every listed command's shortcut to the section and gives it to the command.
  void Save();

  // The row's command and shortcut (nullptr past the end).
  const TTempShortCut* Entry(int row) const;
  // Asks for a new shortcut of the selected row and takes it unless another row (or this one)
  // already holds it.
  void ListDblClick();
  void ListDrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const;
  // Whether any listed command holds that shortcut.
  bool IsShortCutUsed(int ShortCut) const;

 private:
  void CollectMenuItems(const QList<QAction*>& items, QList<const QAction*>& chain);
  TTempShortCut* EntryAt(int row) const;

  QListWidget* List;
  std::function<void(const QString&)> FInform;
  TfrmShortcutChange* FChangeDialog;
  QString fIniFile;
  QString fSection;
  std::vector<std::unique_ptr<TTempShortCut>> FEntries;
};

}  // namespace qx
