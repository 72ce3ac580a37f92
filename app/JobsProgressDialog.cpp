#include "app/JobsProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <system_error>
#include <thread>

#include "common/WorkerPool.h"
#include "results/Sweep.h"

namespace qx {

namespace {

// Passes the calculations' reports to the dialog's thread and its stop flag back.
class TQueuedProgress : public ISweepProgress {
 public:
  TQueuedProgress(QObject* receiver, std::function<void(const TSweepStatus&)> show,
                  const std::atomic<bool>& stop)
      : FReceiver(receiver), FShow(std::move(show)), FStop(stop) {}
  void Update(const TSweepStatus& status) override {
    QMetaObject::invokeMethod(
        FReceiver, [show = FShow, status] { show(status); }, Qt::QueuedConnection);
  }
  bool ShouldStop() override { return FStop; }

 private:
  QObject* FReceiver;
  std::function<void(const TSweepStatus&)> FShow;
  const std::atomic<bool>& FStop;
};

}  // namespace

TJobsProgressDialog::TJobsProgressDialog(const QString& title, const QString& stopName,
                                         const QString& stoppingText, QWidget* parent)
    : QDialog(parent), FStoppingText(stoppingText) {
  setWindowTitle(title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  FStatus = new QLabel(QStringLiteral("Расчет начинается..."), this);
  FStatus->setWordWrap(true);
  FStatus->setMinimumWidth(420);
  FStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FBar = new QProgressBar(this);
  FBar->setRange(0, 1000);
  FStopButton = new QPushButton(QStringLiteral("Прервать"), this);
  FStopButton->setObjectName(stopName);
  connect(FStopButton, &QPushButton::clicked, this, &TJobsProgressDialog::RequestStop);
  layout->addWidget(FStatus);
  layout->addWidget(FBar);
  layout->addWidget(FStopButton, 0, Qt::AlignRight);
}

void TJobsProgressDialog::RunShown(const std::function<void(ISweepProgress&)>& work) {
  TQueuedProgress progress(
      this, [this](const TSweepStatus& s) { ShowStatus(s); }, FStop);
  std::exception_ptr error;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        work(progress);
      } catch (...) {  // no worker thread, no memory: said once the dialog is gone
        error = std::current_exception();
      }
      QMetaObject::invokeMethod(
          this,
          [this] {
            FRunning = false;
            accept();
          },
          Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    throw ENoThread();
  }
  FRunning = true;
  exec();
  worker.join();
  FRunning = false;
  if (error) std::rethrow_exception(error);
}

void TJobsProgressDialog::RequestStop() {
  FStop = true;
  FStopButton->setEnabled(false);
  FStatus->setText(FStoppingText);
}

void TJobsProgressDialog::reject() {
  // Closing while the calculations run stops them; the dialog closes once those under way end.
  if (FRunning)
    RequestStop();
  else
    QDialog::reject();
}

void TJobsProgressDialog::ShowStatus(const TSweepStatus& status) {
  FBar->setValue(int(status.Fraction * 1000));
  if (!FStop) FStatus->setText(StatusText(status));
}

}  // namespace qx
