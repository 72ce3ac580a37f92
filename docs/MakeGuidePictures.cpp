// qx_make_guide_pictures PROJECT.qxt FOLDER: the pictures of the user guide, taken from the
// program's own windows on an example project and written into FOLDER as PNG files. Runs
// offscreen (unless QT_QPA_PLATFORM says otherwise) with settings and recovery copies in a
// temporary folder, so the user's own settings are neither read nor written.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/AppIdentity.h"
#include "app/BlockingMapPanel.h"
#include "app/EvacPanel.h"
#include "app/MainWindow.h"
#include "app/PlanMouse.h"
#include "app/PlanScen.h"
#include "app/RoomParamsDialog.h"
#include "app/SweepDialogs.h"
#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "common/RuntimeFolder.h"
#include "params/DataModule_FireParams.h"
#include "params/ui/ModelParamsDialog.h"
#include "plan/GraphicQX.h"
#include "results/ui/ShowResult.h"

namespace {

// The model time of the calculations: long enough for every hazard factor in the fire room to
// become critical, short enough for a sanitizer build.
constexpr int kModelSeconds = 90;
constexpr int kSweepModelSeconds = 200;
// The people of the evacuation's pictures, by room name.
const QHash<QString, int> kPeople = {{QStringLiteral("Кабинет 1"), 15},
                                     {QStringLiteral("Кабинет 2"), 10},
                                     {QStringLiteral("Переговорная"), 8}};
// A run that has not ended by then hangs in a window nobody closes.
constexpr int kDeadlineMs = 10 * 60 * 1000;

// The offscreen platform warns for every window about what only a desktop can do.
void SkipPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!text.startsWith(QStringLiteral("This plugin does not support")))
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Lets the windows lay themselves out and draw.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
}

// The example is expected to go through without a word: a question or message means it did
// not, so it is printed, answered with "Cancel" and fails the run.
class TUnexpectedPrompts : public qx::IUserPrompts {
 public:
  QMessageBox::StandardButton Ask(const QString&, const QString& text, QMessageBox::Icon,
                                  QMessageBox::StandardButtons) override {
    Say(text);
    return QMessageBox::Cancel;
  }
  int Choose(const QString&, const QString& text, QMessageBox::Icon, const QStringList& choices) override {
    Say(text);
    return int(choices.size()) - 1;
  }
  void Inform(const QString& text) override { Say(text); }
  QString OpenFileName(const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&) override { return {}; }
  std::optional<QString> EditFloorName(int, const QString&) override { return std::nullopt; }
  std::optional<qx::TDrawingImport> ChooseDrawingImport(const qx::TDrawingFile&) override {
    return std::nullopt;
  }

  bool said = false;

 private:
  void Say(const QString& text) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    said = true;
  }
};

class TPictures;

void TakeSnapPicture(qx::Tf_main& window, TPictures& pictures);

class TPictures {
 public:
  explicit TPictures(QString folder) : FFolder(std::move(folder)) {}

  // Writes the window as it looks now into NAME.png.
  void Take(QWidget& window, const char* name) {
    Settle();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().save(&buffer, "PNG")) return Fail(name, QStringLiteral("cannot make the picture"));
    const QString path = QDir(FFolder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (const qx::TFileWriteResult written = qx::WriteFileAtomically(path, png); !written)
      Fail(name, written.reason);
  }

  // Runs `open`, which shows a modal window of type T, and takes that window once `prepare` has
  // set it up; then closes it.
  template <class T>
  void TakeModal(const char* name, const std::function<void()>& open,
                 const std::function<void(T&)>& prepare = {}) {
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!window || !window->isVisible()) return;
      poll.stop();
      shown = true;
      if (prepare) prepare(*window);
      Take(*window, name);
      window->reject();
    });
    poll.start(20);
    open();
    if (!shown) Fail(name, QStringLiteral("the window did not open"));
  }

  bool failed = false;

 private:
  void Fail(const char* name, const QString& reason) {
    std::fprintf(stderr, "%s.png: %s\n", name, qPrintable(reason));
    failed = true;
  }

  QString FFolder;
};

void SendMouse(QWidget* viewport, QEvent::Type type, QPoint pos) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button,
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(), {});
  QApplication::sendEvent(viewport, &event);
}

// "Привязка к помещениям": a room being drawn beside the rightmost room of the floor, its first
// corner pressed a few pixels off that room's corner and landed on it; the cursor's position
// in the status bar. The drawing is cancelled afterwards.
void TakeSnapPicture(qx::Tf_main& window, TPictures& pictures) {
  qx::TGraphicQX& plan = window.Plan();
  const qx::TGraphicRoom* rightmost = nullptr;
  for (const auto& room : plan.Rooms)
    if (room->InFloor(plan.ActiveFloor()) &&
        (!rightmost || room->BoundsRect().right() > rightmost->BoundsRect().right()))
      rightmost = room.get();
  if (!rightmost) return;
  const QRect beside = rightmost->BoundsRect();
  QAction* snap = window.Action(QStringLiteral("tbxiSnapToRooms"));
  snap->trigger();
  window.Action(QStringLiteral("TBAddRoom"))->trigger();
  QWidget* view = window.Scen().viewport();
  const auto at = [&](QPoint canvas) {
    return window.Scen().CanvasToControl(QRectF(canvas, QSize(1, 1))).topLeft().toPoint();
  };
  const QPoint first = at(beside.topRight() + QPoint(5, 4));
  SendMouse(view, QEvent::MouseMove, first);
  SendMouse(view, QEvent::MouseButtonPress, first);
  SendMouse(view, QEvent::MouseButtonRelease, first);
  SendMouse(view, QEvent::MouseMove, at(QPoint(beside.right() + 120, beside.bottom())));
  pictures.Take(window, "snap-rooms");
  window.Action(QStringLiteral("TBnonoper"))->trigger();
  snap->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_make_guide_pictures PROJECT.qxt FOLDER\n");
    return 2;
  }
  const QString project = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir home;
  if (!home.isValid() || !QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make the folders\n");
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
  qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
  const qx::TRuntimeFolder runtimeFolder;
  qInstallMessageHandler(SkipPlatformWarnings);
  QApplication app(argc, argv);
  qx::SetApplicationIdentity();
  QTimer::singleShot(kDeadlineMs, [] {
    std::fprintf(stderr, "qx_make_guide_pictures: a window stayed open too long\n");
    std::_Exit(1);
  });

  qx::TDataModule_FireParams fireParams;
  TUnexpectedPrompts prompts;
  TPictures pictures(folder);
  {
    qx::Tf_main window(home.filePath(QStringLiteral("qalvex.ini")), project, &prompts);
    window.resize(1100, 620);
    window.show();
    qx::TGraphicQX& plan = window.Plan();
    // The status bar names the project without the folders of the machine that built the guide.
    plan.SavedFileName = QFileInfo(project).fileName();
    window.StatusTextsChanged(plan.StatusTexts());
    pictures.Take(window, "main-window");
    TakeSnapPicture(window, pictures);

    const int fire = plan.FireRoom();
    qx::TGraphicRoom* fireRoom = fire >= 0 ? plan.Rooms[fire].get() : nullptr;
    pictures.TakeModal<qx::Tf_RoomParams>("room-params", [&] {
      if (fireRoom) window.Mouse().RoomDialog().Edit(plan, *fireRoom);
    });
    pictures.TakeModal<qx::Tf_ModelParams>("model-params", [&] { window.ShowModelParams(); });

    plan.ModelParams.Tmodel = std::min(plan.ModelParams.Tmodel, kModelSeconds);
    pictures.TakeModal<qx::TF_ShowResult>(
        "results", [&] { window.Project().Calculate(); },
        [&](qx::TF_ShowResult& viewer) {
          // The hazard factors in the fire room, where they become critical first.
          auto* pages = viewer.findChild<QTabWidget*>(QStringLiteral("PageAllResults"));
          auto* places = viewer.findChild<QComboBox*>(QStringLiteral("ComboOFPRooms"));
          if (!pages || !places || fire < 0) return;
          pages->setCurrentIndex(1);
          places->setCurrentIndex(
              places->findText(QStringLiteral("Помещение \"") + plan.GetRoomName(fire), Qt::MatchStartsWith));
        });
    // The same run again, every place's blocking times, the earliest first.
    pictures.TakeModal<qx::TF_ShowResult>(
        "blocking-times", [&] { window.Project().ShowLastResults(); },
        [&](qx::TF_ShowResult& viewer) {
          auto* pages = viewer.findChild<QTabWidget*>(QStringLiteral("PageAllResults"));
          auto* table = viewer.findChild<QTableView*>(QStringLiteral("GridBlockingTimes"));
          if (!pages || !table) return;
          pages->setCurrentIndex(3);
          table->sortByColumn(8, Qt::AscendingOrder);
        });
    // The smoke on the plan a minute into the fire, from the run the viewer showed.
    qx::TBlockingMapPanel& map = window.BlockingMap();
    map.Enter();
    map.SetTime(60);
    pictures.Take(window, "blocking-map");
    map.Leave();
    // The evacuation of people in three rooms against the same fire: a room's dialog with its
    // people, the panel with that room's route on the plan, then the margins on the map.
    qx::TGraphicRoom* office = nullptr;
    for (const auto& room : plan.Rooms) {
      const int people = kPeople.value(room->GetName());
      room->People = people;
      if (people && !office) office = room.get();
    }
    pictures.TakeModal<qx::Tf_RoomParams>("room-evacuation", [&] {
      if (office) window.Mouse().RoomDialog().Edit(plan, *office);
    });
    window.resize(1100, 860);
    window.Project().Evacuate();
    qx::TEvacPanel& evacuation = window.Evacuation();
    evacuation.SelectRoom(0);
    pictures.Take(window, "evacuation-panel");
    evacuation.close();
    map.Enter();
    map.ShowPicture(qx::TBlockingMapPanel::pcEvacMargin);
    pictures.Take(window, "evacuation-margin");
    map.Leave();
    window.resize(1100, 620);
    // Both pages of the sweep: the worst cases, then the scenario matrix, over the model time
    // the smoke needs to block rooms other than the fire's.
    plan.ModelParams.Tmodel = kSweepModelSeconds;
    pictures.TakeModal<qx::TSweepResultDialog>(
        "sweep-matrix", [&] { window.Project().Sweep(); },
        [&](qx::TSweepResultDialog& sweep) {
          pictures.Take(sweep, "sweep");
          sweep.Pages().setCurrentWidget(&sweep.MatrixTable());
        });
    plan.SetNeedSave(false);
  }
  return pictures.failed || prompts.said ? 1 : 0;
}
