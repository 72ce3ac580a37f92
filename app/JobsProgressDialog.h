#pragma once

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qx {

class ISweepProgress;
struct TSweepStatus;

// Runs many calculations on worker threads while it shows how far they are. "Прервать" (also
// Esc and the close box) lets the calculations under way finish and starts no more.
class TJobsProgressDialog : public QDialog {
  Q_OBJECT

 public:
  void RequestStop();
  bool StopRequested() const { return FStop; }

 protected:
  // `stopName`: the object name of the stop button; `stoppingText`: what the dialog says while
  // the calculations under way finish.
  TJobsProgressDialog(const QString& title, const QString& stopName, const QString& stoppingText,
                      QWidget* parent);
  // Shows the dialog while `work` runs on a thread of its own with a progress whose reports
  // the dialog shows by StatusText; returns once the work has ended, and throws what it threw
  // (ENoThread when no thread could be started for it).
  void RunShown(const std::function<void(ISweepProgress&)>& work);
  virtual QString StatusText(const TSweepStatus& status) const = 0;
  void reject() override;

  QLabel* FStatus;

 private:
  void ShowStatus(const TSweepStatus& status);

  const QString FStoppingText;
  std::atomic<bool> FStop{false};
  bool FRunning = false;
  QProgressBar* FBar;
  QPushButton* FStopButton;
};

}  // namespace qx
