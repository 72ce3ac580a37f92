#pragma once

// The small projects and study files of the study command's tests, and the running of a study
// that a test interrupts.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "cli/tests/CliRunner.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

inline QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

// A project that calculates in a moment: rooms А and Б joined by a door, А with a window, В
// shut off; 20 s of a liquid fire with a coarse step ("rooms.qxt"). "slow.qxt" is the same
// with a finer step, for a study that runs long enough to be interrupted. "people.qxt" has
// 2 people in А and 6 in Б, whose way out is a door of Б to the outside.
class StudyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saveProject("rooms.qxt", 0.002);
    saveProject("slow.qxt", 0.0005);
    saveProject("people.qxt", 0.002, true);
  }

  void saveProject(const QString& name, double step, bool people = false) {
    using namespace qx;
    TGraphicQX doc;
    doc.ModelParams = TModelParams::NewDocumentDefaults();
    test::ApplyLiquidFire(doc.ModelParams);
    doc.ModelParams.Tmodel = 20;
    doc.ModelParams.step = step;
    test::SetTwentyPixelsPerMetre(doc.Scale());
    test::AddRectRoom(doc, QRect(0, 100, 100, 100)).SetName(QStringLiteral("А"));
    test::AddRectRoom(doc, QRect(100, 100, 200, 200)).SetName(QStringLiteral("Б"));
    test::AddRectRoom(doc, QRect(400, 100, 100, 100)).SetName(QStringLiteral("В"));
    test::AddRectDoor(doc, QRect(95, 140, 10, 16));
    test::AddRectDoor(doc, QRect(30, 95, 24, 10), 0, ptWindow);
    doc.Rooms[1]->CalcPointList().Add()->Hr = 1.2;
    if (people) {
      doc.Rooms[0]->People = 2;
      doc.Rooms[1]->People = 6;
      test::AddRectDoor(doc, QRect(295, 240, 10, 16));
      for (auto& door : doc.Doors) door->Width = 1.2;
    }
    doc.SetFireRoom(0);
    SaveProject2File(doc, dir.filePath(name));
  }

  // A study file beside the project; `body` continues the object after "project".
  QString study(const QString& name, const QByteArray& body, const QByteArray& project = "rooms.qxt") {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"project\": \"" + project + "\", " + body + '}');
    return path;
  }

  // Starts qalvex-cli (or `program`) and returns once it has said `said` on standard error
  // (false: it ended or kept silent for a minute first).
  bool startCli(QProcess& p, const QStringList& args, const QByteArray& said = "to compute",
                const QString& program = QStringLiteral(QX_CLI_PATH)) {
    p.start(program, args);
    p.setReadChannel(QProcess::StandardError);
    while (!err.contains(said)) {
      if (!p.waitForReadyRead(60000)) return false;
      err += p.readAllStandardError();
    }
    return true;
  }

  // Waits until the result file at `path` holds at least `samples` samples (false: the program
  // ended or a minute passed first).
  bool waitForSamples(QProcess& p, const QString& path, int samples) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Until the file is there (the study writes it once its signals are handled), then until
    // it holds that many samples.
    for (QJsonObject r = readJson(path);
         !r.contains("samples_done") || r.value("samples_done").toInt() < samples; r = readJson(path)) {
      if (p.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  QTemporaryDir dir;
  QByteArray err;  // what startCli's program said on standard error so far
};

inline const char* const kVaried =
    R"("samples": %1, "seed": 5, "fire_rooms": [1, {"room": 2, "weight": 2}],
    "parameters": {"PSIud_orig": {"dist": "uniform", "min": 0.01, "max": 0.04},
                   "Qn": {"dist": "normal", "mean": 4e7, "sd": 5e6, "min": 2e7, "max": 6e7},
                   "D": {"dist": "lognormal", "mean": 60, "sd": 15, "min": 10, "max": 200}})";

inline QByteArray varied(int samples) { return QString::fromLatin1(kVaried).arg(samples).toLatin1(); }
