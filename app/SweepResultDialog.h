#pragma once

#include <QDialog>
#include <functional>

#include "results/Sweep.h"
#include "results/SweepDesignFire.h"
#include "results/SweepEvacuation.h"
#include "results/SweepMatrix.h"
#include "results/SweepWorstCase.h"

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qx {

class IUserPrompts;

// What a sweep found, on two pages: the worst case for every room and calculation point (also
// by a fire in another room) and the scenario matrix (the blocking time of every place with
// every fire room, coloured from early to late). Above them the design fire, with a button that
// calculates it in full. For a project with people, the matrix also gives every scenario's
// evacuation and the worst fire for it stands above the tables. Each table sorts by any column; "Копировать"
// (also Ctrl+C) puts the selected cells of the page shown, tab-separated, on the clipboard, "Сохранить
// CSV..." saves that page's table.
class TSweepResultDialog : public QDialog {
  Q_OBJECT

 public:
  // `calculateFire`: runs the full calculation with the fire in the given plan room; without
  // it the design fire has no button. `showOnMap`: calculates the fire in the given plan room
  // and shows it on the blocking map of the plan; with it, "Показать на карте" does so for the
  // fire room of the matrix row selected. `evacuation`: the sweep's evacuation (none for a
  // project without people). `evacuateFire`: closes the window and checks the evacuation with
  // the fire in the given plan room in the evacuation panel; with it, the worst fire for the
  // evacuation has a button that does so.
  TSweepResultDialog(const TSweepResult& sweep, IUserPrompts& prompts,
                     std::function<void(int fireRoom)> calculateFire = {},
                     std::function<void(int fireRoom)> showOnMap = {},
                     const TSweepEvacSummary& evacuation = {},
                     std::function<void(int fireRoom)> evacuateFire = {}, QWidget* parent = nullptr);
  QTableWidget& WorstCaseTable() const { return *FWorstTable; }
  QTableWidget& MatrixTable() const { return *FMatrixTable; }
  QTabWidget& Pages() const { return *FPages; }
  QPushButton* DesignFireButton() const { return FDesignButton; }
  QPushButton* EvacuationButton() const { return FEvacuationButton; }
  // The fire room of the matrix row selected; -1 when none is.
  int SelectedMatrixFireRoom() const;
  const TDesignFire& Design() const { return FDesign; }
  void CopySelection();
  // Opens at the size it had when last closed, kept in the settings file `iniFile`.
  void KeepSizeIn(const QString& iniFile);
  void done(int result) override;
  // Asks for a file name; false when cancelled or the file could not be written (said so).
  bool SaveCsv();

 private:
  QTableWidget& ShownTable() const;

  std::vector<TWorstCaseRow> FRows;
  TSweepMatrix FMatrix;
  TDesignFire FDesign;
  QStringList FMatrixHeader;  // the matrix page as shown, for its CSV
  std::vector<QStringList> FMatrixCells;
  IUserPrompts& FPrompts;
  QString FIniFile;
  QTabWidget* FPages;
  QTableWidget* FWorstTable;
  QTableWidget* FMatrixTable;
  QPushButton* FDesignButton = nullptr;
  QPushButton* FEvacuationButton = nullptr;
};

}  // namespace qx
