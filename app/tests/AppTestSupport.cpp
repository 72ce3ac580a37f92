#include "app/tests/AppTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/PlanScen.h"
#include "plan/CalcPoint.h"

namespace qx::test {

QApplication& EnsureApplication() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  // Whatever a window writes for the user (recovery copies) goes to test folders.
  QStandardPaths::setTestModeEnabled(true);
  return *app;
}

QMessageBox::StandardButton ScriptedPrompts::Ask(const QString& caption, const QString& text,
                                                 QMessageBox::Icon icon,
                                                 QMessageBox::StandardButtons buttons) {
  asked.push_back({caption, text, icon, buttons, {}});
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return QMessageBox::Cancel;
  }
  const auto answer = answers.front();
  answers.pop_front();
  return answer;
}

int ScriptedPrompts::Choose(const QString& caption, const QString& text, QMessageBox::Icon icon,
                            const QStringList& choices) {
  asked.push_back({caption, text, icon, QMessageBox::NoButton, choices});
  if (choiceAnswers.empty()) {
    ADD_FAILURE() << "unexpected choice: " << text.toStdString();
    return int(choices.size()) - 1;
  }
  const int answer = choiceAnswers.front();
  choiceAnswers.pop_front();
  return answer;
}

QString ScriptedPrompts::OpenFileName(const QString&) {
  ++openDialogs;
  if (openNames.empty()) return {};
  QString name = openNames.front();
  openNames.pop_front();
  return name;
}

QString ScriptedPrompts::SaveFileName(const QString& filter, const QString&) {
  ++saveDialogs;
  saveFilters << filter;
  if (saveNames.empty()) return {};
  QString name = saveNames.front();
  saveNames.pop_front();
  return name;
}

std::optional<QString> ScriptedPrompts::EditFloorName(int, const QString&) {
  if (floorNames.empty()) return std::nullopt;
  auto name = floorNames.front();
  floorNames.pop_front();
  return name;
}

std::optional<TDrawingImport> ScriptedPrompts::ChooseDrawingImport(const TDrawingFile& file) {
  if (!drawingImport) return std::nullopt;
  return PrepareDrawingImport(file, *drawingImport, QSize(TPlanData::kScenWidth, TPlanData::kScenHeight));
}

std::shared_ptr<bool> OnNextModal(std::function<void(QDialog&)> act) {
  auto shown = std::make_shared<bool>(false);
  auto attempts = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [=] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      *shown = true;
      act(*dialog);
      *poll = nullptr;  // breaks the cycle of the lambda holding itself
      return;
    }
    if (++*attempts < 200)
      QTimer::singleShot(5, *poll);
    else
      *poll = nullptr;
  };
  QTimer::singleShot(0, *poll);
  return shown;
}

void SetField(QDialog& dialog, const char* name, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
  ASSERT_NE(edit, nullptr) << name;
  edit->setText(text);
}

void Press(QDialog& dialog, const char* button) {
  auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

bool DoubleClickPlan(Tf_main& window, QPoint canvasPos, std::function<void(QDialog&)> act) {
  QWidget* view = window.Scen().viewport();
  QMouseEvent move(QEvent::MouseMove, canvasPos, view->mapToGlobal(canvasPos), Qt::NoButton, Qt::NoButton,
                   {});
  QApplication::sendEvent(view, &move);
  auto shown = OnNextModal(std::move(act));
  QTest::mouseDClick(view, Qt::LeftButton, {}, canvasPos);
  QTest::mouseRelease(view, Qt::LeftButton, {}, canvasPos);
  return *shown;
}

MainWindowTest::MainWindowTest() { EnsureApplication(); }

MainWindowTest::~MainWindowTest() {
  if (window) {
    // Nothing may be asked any more: throw the plan away without a question.
    window->Plan().SetNeedSave(false);
    window.reset();
  }
}

Tf_main& MainWindowTest::Start(const QString& projectArg) {
  window = std::make_unique<Tf_main>(IniFile(), projectArg, &prompts);
  window->show();
  QApplication::processEvents();
  return *window;
}

Tf_main& MainWindowTest::StartSized(const QString& projectArg, QSize size) {
  Tf_main& w = Start(projectArg);
  w.resize(size);
  QApplication::processEvents();
  return w;
}

void MainWindowTest::CloseWindow() {
  window->Plan().SetNeedSave(false);
  window->close();
  window.reset();
}

QString MainWindowTest::MakeProject(const QString& name, int roomsPerFloor, int floors, int pointsPerRoom) {
  TGraphicQX doc;
  doc.SetFloorCount(floors);
  int number = 0;
  for (int floor = 0; floor < floors; ++floor) {
    for (int i = 0; i < roomsPerFloor; ++i) {
      TGraphicRoom& room = AddRectRoom(doc, QRect(100 + 220 * i, 100 + 10 * floor, 200, 150), floor);
      room.SetName(QStringLiteral("Комната %1").arg(++number));
      for (int p = 0; p < pointsPerRoom; ++p) {
        TCalcPoint* point = room.CalcPointList().Add();
        point->Name = QStringLiteral("Т%1-%2").arg(number).arg(p + 1);
        point->Hr = 1.7;
        point->X = 120 + 220 * i + 10 * p;
        point->Y = 120;
      }
    }
  }
  const QString path = Path(name);
  SaveProject2File(doc, path);
  return path;
}

}  // namespace qx::test
