// Recovery copies: the time a copy takes on the user-interface thread (turning the project into
// bytes and handing them to the writer) for a 500-room plan on five floors with scanned
// backgrounds, and the time the writer thread then needs for the file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "app/RecoveryStore.h"
#include "plan/ProjectFile.h"
#include "testsupport/plan/PlanFakes.h"

namespace {

constexpr int kFloors = 5;
constexpr int kRooms = 500;
constexpr int kDoors = 600;
constexpr qsizetype kBackgroundBytes = 3 << 20;  // a scanned plan per floor

std::unique_ptr<qx::TGraphicQX> BigPlan() {
  auto plan = std::make_unique<qx::TGraphicQX>();
  for (int f = 1; f < kFloors; ++f) plan->addFloor();
  QByteArray scan(kBackgroundBytes, Qt::Uninitialized);
  QRandomGenerator random(7);
  for (int f = 0; f < kFloors; ++f) {
    random.fillRange(reinterpret_cast<quint32*>(scan.data()), scan.size() / 4);
    plan->FloorList()[f]->SetSourceBackgImg(scan);
    plan->FloorList()[f]->SourceBackgImgFileName = QStringLiteral("scan.png");
  }
  for (int i = 0; i < kRooms; ++i)
    qx::test::AddRectRoom(*plan, QRect(40 * (i % 80), 40 * (i / 80 % 50), 30, 30), i % kFloors)
        .SetName(QStringLiteral("Помещение %1").arg(i + 1));
  for (int i = 0; i < kDoors; ++i)
    qx::test::AddRectDoor(*plan, QRect(40 * (i % 80) + 28, 40 * (i / 80 % 50), 6, 10), i % kFloors);
  plan->SetNeedSave(true);
  return plan;
}

void BM_RecoveryCopyOnTheUiThread(benchmark::State& state) {
  QTemporaryDir dir;
  const auto plan = BigPlan();
  qx::TRecoveryStore store(dir.path(), 0, [&] { return plan.get(); });
  int change = 0;
  QElapsedTimer writer;
  qint64 writerNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plan->Rooms.front()->SetName(QString::number(++change));
    state.ResumeTiming();
    store.WriteNow();
    state.PauseTiming();
    writer.start();
    store.Discard();  // waits for the writer thread
    writerNs += writer.nsecsElapsed();
    state.ResumeTiming();
  }
  state.counters["writer_ms"] = benchmark::Counter(double(writerNs) / 1e6 / double(state.iterations()));
  state.counters["copy_MB"] = double(qx::ProjectFileBytes(*plan).size()) / (1 << 20);
}
BENCHMARK(BM_RecoveryCopyOnTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
