// The shortcut editor: which commands it lists and how, the capture dialog, refused duplicates,
// and shortcuts kept in the settings file across restarts.

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "app/PlanScen.h"
#include "app/SettingsDialog.h"
#include "app/ShortcutChangeDialog.h"
#include "app/ShortcutEditor.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ModalWatch.h"
#include "settings/IniFile.h"
#include "settings/StoredShortcut.h"

namespace qx::test {
namespace {

const QString kInUse = QStringLiteral("Горячая клавиша уже используется, пожалуйста, выберите другую");

int Stored(QKeyCombination key) { return ShortcutToStored(key); }

QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
  return rows;
}

void PressButton(QDialog& dialog, const char* name) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

TEST(ShortcutEditor, ListsPlainNamedCommandsWithTheirMenuPath) {
  EnsureApplication();
  QMenuBar bar;
  QMenu* operations = bar.addMenu(QStringLiteral("&Операции"));
  QMenu* room = operations->addMenu(QStringLiteral("Помещение"));
  room->menuAction()->setObjectName(QStringLiteral("TBAddRoom"));
  room->addAction(QStringLiteral("Прямоугольное &помещение"))->setObjectName(QStringLiteral("TBXItem9"));
  QMenu* untitled = operations->addMenu(QString());
  untitled->addAction(QStringLiteral("Без & группы"))->setObjectName(QStringLiteral("Plain"));
  operations->addSeparator();
  operations->addAction(QStringLiteral("Исключенная"))->setObjectName(QStringLiteral("NSMB"));
  QMenu* layers = operations->addMenu(QStringLiteral("Слои"));
  layers->menuAction()->setObjectName(QStringLiteral("NLayerSel"));
  layers->addAction(QStringLiteral("Внутри исключенного"))->setObjectName(QStringLiteral("Inner"));
  QAction* hidden = operations->addAction(QStringLiteral("Скрытая команда"));
  hidden->setObjectName(QStringLiteral("TBExportSizesToCommonReport"));
  hidden->setVisible(false);
  hidden->setEnabled(false);
  operations->addAction(QStringLiteral("Без имени"));

  QListWidget list;
  TShortcutEditor editor(&list, [](const QString&) {});
  editor.Execute(bar, QStringLiteral("unused.ini"), QStringLiteral("SHORTCUTS"));
  EXPECT_EQ(Rows(list), (QStringList{"Операции -> Помещение -> Прямоугольное помещение",
                                     "Операции -> Без  группы", "Операции -> Скрытая команда"}));
}

TEST(ShortcutEditor, TheExclusionListComparesNamesExactly) {
  for (const char* name : {"NSMB", "NLayerSel", "TBFillingTypeMap", "NLayerParams", "TBLang", "N002", "N003",
                           "N004", "N005", "N006", "N007", "NFillMap"})
    EXPECT_TRUE(IsExcludedMenuItem(QString::fromLatin1(name))) << name;
  for (const char* name : {"nsmb", "N001", "N008", "NSMB ", "TBXItem10", ""})
    EXPECT_FALSE(IsExcludedMenuItem(QString::fromLatin1(name))) << name;
}

TEST(ShortcutChangeDialog, CapturesEveryKeyOfACombinationAndNoneClearsIt) {
  EnsureApplication();
  TfrmShortcutChange dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Изменить гор. кл."));
  {
    ModalWatch accept(std::function<void(TfrmShortcutChange&)>([](TfrmShortcutChange& d) {
      auto* field = d.findChild<THotKeyEdit*>(QStringLiteral("HotKey"));
      EXPECT_TRUE(WaitFor([field] { return field->hasFocus(); }));
      EXPECT_EQ(field->HotKey(), 16467);       // Ctrl+S, as given
      QTest::keyClick(field, Qt::Key_Escape);  // a key of the combination, not the end of the dialog
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(field->HotKey(), 0x1B);
      QTest::keyClick(field, Qt::Key_Shift, Qt::ShiftModifier);  // a modifier alone is no combination
      EXPECT_EQ(field->HotKey(), 0x1B);
      QTest::keyClick(field, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
      EXPECT_EQ(field->HotKey(), 0x74 + 0x4000 + 0x8000);
      PressButton(d, "btnNone");
      EXPECT_EQ(field->HotKey(), 0);
      PressButton(d, "btnAccept");
    }));
    EXPECT_EQ(dialog.Execute(16467), std::optional<int>(0));
  }

  ModalWatch cancel(std::function<void(TfrmShortcutChange&)>([](TfrmShortcutChange& d) {
    QTest::keyClick(d.findChild<THotKeyEdit*>(QStringLiteral("HotKey")), Qt::Key_F5);
    PressButton(d, "btnCancel");
  }));
  EXPECT_EQ(dialog.Execute(16467), std::nullopt);
}

class ShortcutsTest : public MainWindowTest {
 protected:
  QListWidget& List() { return *window->Settings().findChild<QListWidget*>(QStringLiteral("List")); }
  int Row(const QString& path) {
    const int row = static_cast<int>(Rows(List()).indexOf(path));
    EXPECT_GE(row, 0) << path.toStdString();
    return row;
  }
  // Double-clicks the row and answers the capture dialog with `act`.
  void EditRow(const QString& path, std::function<void(TfrmShortcutChange&)> act) {
    List().setCurrentRow(Row(path));
    ModalWatch watch(std::move(act));
    window->Settings().ShortcutEditor().ListDblClick();
    EXPECT_EQ(watch.Seen(), 1);
  }
  static std::function<void(TfrmShortcutChange&)> Type(Qt::Key key, Qt::KeyboardModifiers mods) {
    return [key, mods](TfrmShortcutChange& d) {
      QTest::keyClick(d.findChild<THotKeyEdit*>(QStringLiteral("HotKey")), key, mods);
      PressButton(d, "btnAccept");
    };
  }
  void OpenSettings() {
    window->Settings().show();
    QApplication::processEvents();
  }
  void Accept() { PressButton(window->Settings(), "btnAccept"); }
  int StoredKey(const char* name) const {
    return TIniFile(IniFile()).Load().ReadInteger(QStringLiteral("SHORTCUTS"), QString::fromLatin1(name), -1);
  }
};

TEST_F(ShortcutsTest, TheMainMenuIsListedWithoutOpenAndItsToolbarToggles) {
  Start();
  const QStringList rows = Rows(List());
  for (const char* path : {"Файл -> Новый проект", "Файл -> Сохранить", "Файл -> Параметры программы...",
                           "Вид -> Увеличить масштаб", "Правка -> Отменить", "Помощь -> Проверить обновления",
                           "Помощь -> О программе..."})
    EXPECT_TRUE(rows.contains(QString::fromUtf8(path))) << path;
  for (const QString& row : rows) {
    EXPECT_FALSE(row.contains(QStringLiteral("Открыть"))) << row.toStdString();
    EXPECT_FALSE(row.startsWith(QStringLiteral("Вид -> Панели управления"))) << row.toStdString();
  }
  const TTempShortCut* save =
      window->Settings().ShortcutEditor().Entry(Row(QStringLiteral("Файл -> Сохранить")));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->ShortCut, 16467);
  EXPECT_EQ(save->MenuItem, window->Action(QStringLiteral("TBXItem10")));
}

TEST_F(ShortcutsTest, EveryMenuCommandCarriesItsItemName) {
  Start();
  std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& items, int depth) {
    for (QAction* item : items) {
      if (item->isSeparator()) continue;
      // Top menus and the toolbar toggles have no item names of their own.
      const bool toggle = qobject_cast<QToolBar*>(item->parent()) != nullptr;
      if (depth > 0 && !toggle) {
        EXPECT_FALSE(item->objectName().isEmpty()) << item->text().toStdString();
      }
      if (item->menu()) walk(item->menu()->actions(), depth + 1);
    }
  };
  walk(window->menuBar()->actions(), 0);
  EXPECT_NE(window->Action(QStringLiteral("NParams")), nullptr);
  EXPECT_NE(window->Action(QStringLiteral("TBCheckUpdate")), nullptr);
}

TEST_F(ShortcutsTest, ADuplicateIsRefusedEvenTheRowsOwnAndAFreeOneIsTaken) {
  Start();
  OpenSettings();
  const QString newProject = QStringLiteral("Файл -> Новый проект");
  const QString save = QStringLiteral("Файл -> Сохранить");
  TShortcutEditor& editor = window->Settings().ShortcutEditor();

  EditRow(newProject, Type(Qt::Key_S, Qt::ControlModifier));
  EXPECT_EQ(prompts.informed, QStringList{kInUse});
  EXPECT_EQ(editor.Entry(Row(newProject))->ShortCut, 0);

  EditRow(save, [](TfrmShortcutChange& d) { PressButton(d, "btnAccept"); });  // its own Ctrl+S, unchanged
  EXPECT_EQ(prompts.informed.size(), 2);
  EXPECT_EQ(editor.Entry(Row(save))->ShortCut, 16467);

  EditRow(newProject, Type(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(prompts.informed.size(), 2);
  const int ctrlShiftN = Stored(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
  EXPECT_EQ(editor.Entry(Row(newProject))->ShortCut, ctrlShiftN);
  EXPECT_TRUE(window->Action(QStringLiteral("TBXNewProject"))->shortcut().isEmpty());  // not before "Принять"

  Accept();
  EXPECT_EQ(StoredKey("TBXNewProject"), ctrlShiftN);
  EXPECT_EQ(StoredKey("TBXItem10"), 16467);
  EXPECT_EQ(window->Action(QStringLiteral("TBXNewProject"))->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
}

TEST_F(ShortcutsTest, NoneIsStoredAsZeroAndTheCommandHasNoShortcutAfterARestart) {
  Start();
  OpenSettings();
  EditRow(QStringLiteral("Файл -> Сохранить"), [](TfrmShortcutChange& d) {
    PressButton(d, "btnNone");
    PressButton(d, "btnAccept");
  });
  Accept();
  EXPECT_EQ(StoredKey("TBXItem10"), 0);
  EXPECT_EQ(StoredKey("NOpenProject"), -1);  // not listed, not written
  CloseWindow();

  Start();
  EXPECT_TRUE(window->Action(QStringLiteral("TBXItem10"))->shortcut().isEmpty());
  EXPECT_EQ(window->Action(QStringLiteral("NOpenProject"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(window->Action(QStringLiteral("TBXNewProject"))->shortcut(), QKeySequence());
}

TEST_F(ShortcutsTest, ACancelledVisitForgetsItsShortcutEdits) {
  Start();
  OpenSettings();
  const QString zoomIn = QStringLiteral("Вид -> Увеличить масштаб");
  EditRow(zoomIn, Type(Qt::Key_F7, Qt::NoModifier));
  EXPECT_EQ(window->Settings().ShortcutEditor().Entry(Row(zoomIn))->ShortCut, 0x76);
  PressButton(window->Settings(), "btnCancel");
  EXPECT_EQ(window->Action(QStringLiteral("TBXItem6"))->shortcut(), QKeySequence(Qt::Key_PageUp));

  OpenSettings();
  EXPECT_EQ(window->Settings().ShortcutEditor().Entry(Row(zoomIn))->ShortCut, 0x21);  // PageUp again
  Accept();
  EXPECT_EQ(StoredKey("TBXItem6"), 0x21);
  EXPECT_EQ(window->Action(QStringLiteral("TBXItem6"))->shortcut(), QKeySequence(Qt::Key_PageUp));
}

TEST_F(ShortcutsTest, AStoredShortcutWorksAfterARestart) {
  TIniFile(IniFile()).Update([](TIniDocument& ini) {
    ini.WriteInteger(QStringLiteral("SHORTCUTS"), QStringLiteral("TBXItem3"),
                     16384 + 8192 + 'H');  // Ctrl+Shift+H
    ini.WriteInteger(QStringLiteral("SHORTCUTS"), QStringLiteral("TBXItem6"), 0);
    ini.WriteString(QStringLiteral("SHORTCUTS"), QStringLiteral("TBXItem4"), QStringLiteral("garbage"));
  });
  Tf_main& w = Start();
  EXPECT_EQ(w.Action(QStringLiteral("TBXItem3"))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
  EXPECT_TRUE(w.Action(QStringLiteral("TBXItem6"))->shortcut().isEmpty());
  EXPECT_EQ(w.Action(QStringLiteral("TBXItem4"))->shortcut(),
            QKeySequence(Qt::Key_PageDown));  // unreadable: kept

  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Scen().SetZoom(1.5);
  QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.Scen().Zoom(), 1.0);
}

}  // namespace
}  // namespace qx::test
