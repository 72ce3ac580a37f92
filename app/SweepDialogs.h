#pragma once

#include <QDialog>
#include <atomic>

#include "results/Sweep.h"
#include "results/SweepWorstCase.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qx {

class IUserPrompts;
class TGraphicQX;
class TSweepInput;

// Runs a sweep on worker threads while it shows how far it is. "Прервать" (also Esc and the
// close box) lets the scenarios under way finish and starts no more.
class TSweepProgressDialog : public QDialog {
  Q_OBJECT

 public:
  TSweepProgressDialog(const TSweepInput& input, int jobs, QWidget* parent = nullptr);
  // Shows the dialog until the sweep has ended; the scenarios finished by then.
  TSweepResult Run();
  void RequestStop();
  bool StopRequested() const { return FStop; }

 protected:
  void reject() override;

 private:
  void ShowStatus(const TSweepStatus& status);

  const TSweepInput& FInput;
  int FJobs;
  std::atomic<bool> FStop{false};
  bool FRunning = false;
  QLabel* FStatus;
  QProgressBar* FBar;
  QPushButton* FStopButton;
};

// The worst case for every room and calculation point: sortable by any column, copyable
// (Ctrl+C or "Копировать" puts the selected cells, tab-separated, on the clipboard), and
// saved as a CSV file on request.
class TSweepResultDialog : public QDialog {
  Q_OBJECT

 public:
  TSweepResultDialog(const TSweepResult& sweep, IUserPrompts& prompts, QWidget* parent = nullptr);
  QTableWidget& Table() const { return *FTable; }
  void CopySelection();
  // Asks for a file name; false when cancelled or the file could not be written (said so).
  bool SaveCsv();

 private:
  std::vector<TWorstCaseRow> FRows;
  IUserPrompts& FPrompts;
  QTableWidget* FTable;
};

// The command "Расчет для всех помещений": checks the plan like a calculation does, runs every
// room as the fire room and shows the worst case. The project is not changed. The window has
// already refused a plan without the completeness of combustion.
void RunSweepCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts);

}  // namespace qx
