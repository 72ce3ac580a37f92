#pragma once

#include <QDialog>
#include <QList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "app/JobsProgressDialog.h"
#include "engine/EngineInput.h"
#include "params/ui/NumberField.h"
#include "results/Study.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace qx {

class IUserPrompts;
class TGraphicQX;
struct TSweepStatus;

// The study file of a project: beside it, with its base name and ".study.json".
QString StudyFilePath(const QString& projectPath);

// A study of the project at `projectPath` nobody has set up yet: 200 samples, seed 1, nothing
// varied, the project's fire room (every room when it has none).
TStudySetup DefaultStudySetup(const TGraphicQX& plan, const QString& projectPath);

// "Вероятностный расчет": the values varied and their distributions (one row per study
// parameter), the fire rooms, the number of samples and the seed. "Выполнить" checks the
// values and writes them to the study file; a wrong value is named and nothing is written.
class TStudySetupDialog : public QDialog {
  Q_OBJECT

 public:
  TStudySetupDialog(const TStudySetup& setup, const TGraphicQX& plan, const QString& studyPath,
                    IUserPrompts& prompts, QWidget* parent = nullptr);
  // The study as written, after acceptance.
  const TStudySetup& Setup() const { return FSetup; }
  // The study as entered; nothing (and a message) when a value is wrong.
  std::optional<TStudySetup> Entered();

  void accept() override;

 private:
  struct TRow {
    QComboBox* Kind;
    // value, min, mode, max, mean, sd
    QList<QLineEdit*> Edits;
  };
  void ShowRowState(int row);
  bool Varied(int row) const;
  TParamField Field(int row, int column) const;
  // The parts of Entered, each saying what is wrong with the field focused: the sample count
  // and seed; the varied parameters' values in the order of their fields (`next` the first);
  // the fire rooms and their weights; the distributions by the study file's rules.
  std::vector<int> ListedRooms() const;
  bool TakeCounts(double samples, double seed, TStudySetup& setup);
  void TakeParameters(const QList<double>& values, int& next, TStudySetup& setup) const;
  bool TakeFireRooms(const std::vector<int>& listed, const QList<double>& values, int& next,
                     TStudySetup& setup);
  bool DistributionRefused(const TStudySetup& setup);

  TStudySetup FSetup;
  const QString FStudyPath;
  IUserPrompts& FPrompts;
  QTableWidget* FParameters;
  std::vector<TRow> FRows;
  QRadioButton* FProjectRoom;
  QRadioButton* FAllRooms;
  QRadioButton* FListedRooms;
  QTableWidget* FRooms;
  QLineEdit* FSamples;
  QLineEdit* FSeed;
};

// Runs a study's samples on worker threads while it shows how far it is: "готово N из M" and
// the time left.
class TStudyProgressDialog : public TJobsProgressDialog {
 public:
  TStudyProgressDialog(const TStudyInput& input, int jobs, QWidget* parent = nullptr);
  // Shows the dialog until the samples have ended; the samples finished by then.
  std::vector<TStudySampleResult> Run();

 protected:
  QString StatusText(const TSweepStatus& status) const override;

 private:
  const TStudyInput& FInput;
  int FJobs;
};

// The command on a saved project (plan.SavedFileName): the setup with the study file's last
// values, the run and the results. Once the setup is accepted, `prepare` gives the project's
// input prepared for every room (PrepareRun), or nothing when it has said why not. The plan is
// not changed.
void RunStudyCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts,
                     const std::function<std::optional<TEngineInput>()>& prepare);

}  // namespace qx
