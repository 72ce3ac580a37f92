#include "engine/CalcThread.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

#include "common/WorkerPool.h"

namespace qx {

namespace {

// Runs `work` on a worker thread while this thread turns a local event loop; what it throws is
// thrown again here.
template <typename TWork>
void RunWhileTurningEvents(TWork work) {
  std::exception_ptr error;
  std::unique_ptr<QThread> worker(QThread::create([&work, &error] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued: `finished` comes from the worker, so the quit cannot slip in before exec().
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  // A thread the system refused neither runs nor ends, and nothing would end the loop.
  if (!worker->isRunning() && !worker->isFinished()) throw ENoThread();
  loop.exec();
  worker->wait();
  if (error) std::rethrow_exception(error);
}

}  // namespace

TEngineResult RunOnWorkerThread(const TEngineInput& input, TRunOptions options, ICalcProgress& progress) {
  options.Progress = &progress;
  TEngineResult result;
  RunWhileTurningEvents([&] { result = RunEngine(input, options); });
  return result;
}

}  // namespace qx
