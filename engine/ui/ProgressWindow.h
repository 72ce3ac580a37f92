#pragma once

#include <QDialog>
#include <QObject>
#include <atomic>

#include "engine/CalcProgress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qx {

class IUserPrompts;

// "Вычисление...": the advance of a running calculation and the way to stop it. Hiding the
// window, by "Закрыть"/Escape after the question or by the frame's close box, asks the run
// to stop (StopRequested); the fields keep their texts until the next run overwrites them.
class Tf_progress : public QDialog {
  Q_OBJECT

 public:
  explicit Tf_progress(IUserPrompts& prompts);

  // Shows the window (not modally) above all others, centred on `owner`.
  void ShowCentredOn(QWidget* owner);

  QLabel* TextTime = nullptr;
  QLabel* TextIter = nullptr;
  QLabel* TextIterAll = nullptr;
  QLabel* lblLeft = nullptr;
  QLabel* lblAll = nullptr;
  QLabel* lblRemainsTime = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* btnClose = nullptr;

 public slots:
  void SetMaximum(int maximum);
  void SetStep(int position, const QString& textIter, const QString& textTime, const QString& textIterAll);
  void SetTimes(const QString& elapsed, const QString& total, const QString& remaining);

 signals:
  void StopRequested();

 protected:
  void reject() override;  // Escape: the same question as "Закрыть"
  void closeEvent(QCloseEvent* event) override;

 private:
  void btnCloseClick();
  void HideAndStop();

  IUserPrompts& FPrompts;
};

// The engine's progress calls, made on the calculating thread, passed on as signals (queued
// to the window's thread) and the stop flag read back. The engine never sees a widget.
class TQueuedProgress : public QObject, public ICalcProgress {
  Q_OBJECT

 public:
  // Connects the signals to the window and the window's stop request to the flag.
  explicit TQueuedProgress(Tf_progress& window);

  void RequestStop() { FStop = true; }

  void SetMaximum(int maximum) override { emit MaximumChanged(maximum); }
  bool ShouldStop() override { return FStop; }
  void SetStep(int position, const QString& textIter, const QString& textTime,
               const QString& textIterAll) override {
    emit StepChanged(position, textIter, textTime, textIterAll);
  }
  void SetTimes(const QString& elapsed, const QString& total, const QString& remaining) override {
    emit TimesChanged(elapsed, total, remaining);
  }
  // The window's thread turns its own event loop; nothing to do on the calculating thread.
  void ProcessMessages() override {}

 signals:
  void MaximumChanged(int maximum);
  void StepChanged(int position, const QString& textIter, const QString& textTime,
                   const QString& textIterAll);
  void TimesChanged(const QString& elapsed, const QString& total, const QString& remaining);

 private:
  std::atomic<bool> FStop{false};
};

}  // namespace qx
