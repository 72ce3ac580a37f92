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

// A study parameter as the user reads it: the parameters dialog's caption and unit for a
// fire-load value ("Низшая теплота сгорания материала (Q), МДж/кг"), the evacuation
// settings' for an evacuation value; and the engine's value per shown unit (Qn: 10^6).
QString StudyParameterCaption(int index);
double StudyParameterShownFactor(int index);

// The result file of the study the window ran last on a project: beside it, with its base name
// and ".study.result.json", as `qalvex-cli study -o` writes it, so that a stopped study can be
// continued.
QString StudyResultFilePath(const QString& projectPath);

// A study of the project at `projectPath` nobody has set up yet: 200 samples, seed 1, nothing
// varied, the project's fire room (every room when it has none).
TStudySetup DefaultStudySetup(const TGraphicQX& plan, const QString& projectPath);

// "Вероятностный расчет": the values varied and their distributions (one row per study
// parameter), the fire rooms, the number of samples and the seed. "Выполнить" checks the
// values and writes them to the study file; a wrong value is named and nothing is written.
// With `resumable` (a stopped study of this setup has its result file) "Продолжить" does the
// same and asks to compute only the missing samples.
class TStudySetupDialog : public QDialog {
  Q_OBJECT

 public:
  TStudySetupDialog(const TStudySetup& setup, const TGraphicQX& plan, const QString& studyPath,
                    IUserPrompts& prompts, QWidget* parent = nullptr, bool resumable = false);
  // The study as written, after acceptance.
  const TStudySetup& Setup() const { return FSetup; }
  // Accepted with "Продолжить".
  bool Resume() const { return FResume; }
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
  bool FResume = false;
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
  // Shows the dialog until the samples `done` lacks have ended; the samples finished by then.
  std::vector<TStudySampleResult> Run(const std::vector<TStudySampleResult>& done = {});

 protected:
  QString StatusText(const TSweepStatus& status) const override;

 private:
  const TStudyInput& FInput;
  int FJobs;
};

// The command on a saved project (plan.SavedFileName): the setup with the study file's last
// values, the run and the results; the samples are kept in the result file beside the project,
// from which a stopped study continues. Once the setup is accepted, `prepare` gives the
// project's input prepared for every room (PrepareRun), or nothing when it has said why not;
// the evacuation of a project with people is prepared too. The plan is not changed.
void RunStudyCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts,
                     const std::function<std::optional<TEngineInput>()>& prepare);

}  // namespace qx
