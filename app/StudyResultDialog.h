#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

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

// What a probabilistic study found: per place the distribution of its earliest blocking time
// (the percentiles with their confidence intervals, the fraction blocked and, for an
// evacuation time, the fraction blocked before it), and the distribution function of the
// place chosen in the table as a chart. The table sorts by any column; "Копировать" (also
// Ctrl+C) and "Сохранить CSV..." take the table, the buttons under the chart its picture or
// its points.
class TStudyResultDialog : public QDialog {
  Q_OBJECT

 public:
  // `total`: the samples the study asked for; fewer in `samples` when it was stopped.
  TStudyResultDialog(std::vector<TStudyPlace> places, std::vector<TStudySampleResult> samples, int total,
                     int tmodel, IUserPrompts& prompts, QWidget* parent = nullptr);
  ~TStudyResultDialog() override;

  QTableWidget& Table() const { return *FTable; }
  const TStudyChart& Chart() const { return *FChart; }
  QLineEdit& EvacuationTime() const { return *FEvacuation; }
  QString Summary() const;
  std::optional<double> ShownEvacuationTime() const { return FEvacuationTime; }
  // The place (index into the places) whose chart is shown.
  int ChartPlace() const { return FChartPlace; }

  // Reads the evacuation time (empty: none) and fills the table again; false (and a message)
  // for a wrong value.
  bool ApplyEvacuationTime();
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
  std::vector<TStudySampleResult> FSamples;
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
