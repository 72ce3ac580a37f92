#include "engine/CalcThread.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

#include "engine/ZoneMath.h"

namespace qx {

void RunOnWorkerThread(TZoneMath& engine, ICalcProgress& progress) {
  std::exception_ptr error;
  engine.Progress = &progress;
  std::unique_ptr<QThread> worker(QThread::create([&engine, &error] {
    try {
      engine.iCalc();
    } catch (...) {
      error = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued: `finished` comes from the worker, so the quit cannot slip in before exec().
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  worker->wait();
  engine.Progress = nullptr;
  if (error) std::rethrow_exception(error);
}

}  // namespace qx
