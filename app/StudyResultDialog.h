#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "results/StudyEvacuation.h"
#include "results/StudyStats.h"

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qx {

class IUserPrompts;
class TStudyChart;

// A share as the study window shows it: a percentage with one decimal, "42,1 %".
QString StudyShareText(double share);

// What a probabilistic study found: per place the distribution of its earliest blocking time
// (the percentiles with their confidence intervals, the fraction blocked and, for an
// evacuation time, the fraction blocked before it), and the distribution function of the
// place chosen in the table as a chart; for a project with people the probability that the
// evacuation is not ensured, with its exact interval, and per room a column. Shares are shown
// as percentages. The table sorts by any column; "Копировать" (also Ctrl+C) and "Сохранить
// CSV..." take the table, the buttons under the chart its picture or its points.
class TStudyResultDialog : public QDialog {
  Q_OBJECT

 public:
  // `total`: the samples the study asked for; fewer in `samples` when it was stopped.
  // `evacRooms`: the rooms with people (TStudyEvacuation::Rooms), none without people;
  // `evacuationTime`: the one the study file keeps, shown and applied at once.
  TStudyResultDialog(std::vector<TStudyPlace> places, std::vector<TStudyEvacRoom> evacRooms,
                     std::vector<TStudySampleResult> samples, int total, int tmodel,
                     std::optional<double> evacuationTime, IUserPrompts& prompts, QWidget* parent = nullptr);
  ~TStudyResultDialog() override;

  QTableWidget& Table() const { return *FTable; }
  const TStudyChart& Chart() const { return *FChart; }
  QLineEdit& EvacuationTime() const { return *FEvacuation; }
  QString Summary() const;
  std::optional<double> ShownEvacuationTime() const { return FEvacuationTime; }
  // The place (index into the places) whose chart is shown.
  int ChartPlace() const { return FChartPlace; }

  // Reads the evacuation time (empty: none), fills the table again, shows its column and hands
  // it to `EvacuationTimeApplied`, which keeps it in the study file; false (and a message) for a
  // wrong value.
  bool ApplyEvacuationTime();
  std::function<void(std::optional<double>)> EvacuationTimeApplied;
  void ShowPlace(int place);
  void CopySelection();
  // Each asks for a file name; false when cancelled or the file could not be written (said so).
  bool SaveCsv();
  bool SaveChartCsv();
  bool SaveChartPng();
  void CopyChart();

 private:
  void FillTable();
  bool WriteChosenFile(const QString& filter, const QString& suffix, const QByteArray& bytes);
  QByteArray ChartPng() const;

  std::vector<TStudyPlace> FPlaces;
  std::vector<TStudyEvacRoom> FEvacRooms;
  std::vector<TStudySampleResult> FSamples;
  TStudyEvacSummary FEvac;
  int FTmodel;
  IUserPrompts& FPrompts;
  std::optional<double> FEvacuationTime;
  std::vector<TStudyPlaceSummary> FRows;
  int FChartPlace = -1;
  QLabel* FSummary;
  QLineEdit* FEvacuation;
  QTableWidget* FTable;
  std::unique_ptr<TStudyChart> FChart;
  QChartView* FChartView;
};

}  // namespace qx
