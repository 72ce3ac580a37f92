#pragma once

// The main window under test: a scripted stand-in for every dialog, and a fixture that builds
// the real window offscreen on a settings file of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "app/MainWindow.h"
#include "app/UserPrompts.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

QApplication& EnsureApplication();

struct TAsked {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QStringList choices;  // the buttons of a choice (Choose), empty for Ask
};

// Answers from queues; a question nobody scripted fails the test.
class ScriptedPrompts : public IUserPrompts {
 public:
  std::deque<QMessageBox::StandardButton> answers;
  std::deque<int> choiceAnswers;  // indices of the buttons pressed in Choose
  std::deque<QString> openNames;
  std::deque<QString> saveNames;
  QStringList saveFilters;  // the filter of every save dialog, in order
  std::deque<std::optional<QString>> floorNames;
  std::vector<TAsked> asked;
  QStringList informed;
  int saveDialogs = 0;
  int openDialogs = 0;

  QMessageBox::StandardButton Ask(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                  QMessageBox::StandardButtons buttons) override;
  int Choose(const QString& caption, const QString& text, QMessageBox::Icon icon,
             const QStringList& choices) override;
  void Inform(const QString& text) override { informed << text; }
  QString OpenFileName(const QString& filter) override;
  QString SaveFileName(const QString& filter, const QString& defaultSuffix) override;
  std::optional<QString> EditFloorName(int floorIndex, const QString& name) override;
  // The import dialog accepted with these options, or cancelled when there are none.
  std::optional<TDrawingImportOptions> drawingImport;
  std::optional<TDrawingImport> ChooseDrawingImport(const TDrawingFile& file) override;
};

// Runs `act` on the next modal dialog as soon as it shows, from inside its event loop. The
// returned flag tells whether a dialog came at all.
std::shared_ptr<bool> OnNextModal(std::function<void(QDialog&)> act);
// Types into a dialog's line edit by object name and presses one of its buttons.
void SetField(QDialog& dialog, const char* name, const QString& text);
void Press(QDialog& dialog, const char* button);  // "btnAccept" or "btnCancel"
// Double-clicks the plan view at the canvas point (the mouse moved there first) and lets `act`
// work the dialog that opens; true when one opened.
bool DoubleClickPlan(Tf_main& window, QPoint canvasPos, std::function<void(QDialog&)> act);

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // A window started with this first command-line argument.
  Tf_main& Start(const QString& projectArg = QString());
  // The same at a fixed window size, for tests that point at places in the plan view.
  Tf_main& StartSized(const QString& projectArg = QString(), QSize size = QSize(900, 700));
  // A project file with rooms (and their points) on `floors` floors, saved under `name`.
  QString MakeProject(const QString& name, int roomsPerFloor = 2, int floors = 1, int pointsPerRoom = 0);
  QString Path(const QString& name) const { return dir.filePath(name); }
  QString IniFile() const { return dir.filePath(QStringLiteral("qalvex.ini")); }
  void CloseWindow();

  QTemporaryDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<Tf_main> window;
};

}  // namespace qx::test
