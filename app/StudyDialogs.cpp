#include "app/StudyDialogs.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/StudyResultDialog.h"
#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "params/FireLoadFields.h"
#include "plan/GraphicQX.h"
#include "plan/GraphicRoom.h"
#include "plan/RunPreparation.h"
#include "results/JobStatusText.h"
#include "results/StudyEvacuation.h"
#include "results/StudyResultFile.h"
#include "results/Sweep.h"

namespace qx {

namespace {

constexpr qint64 kStudyFileLimit = qint64(16) << 20;
constexpr qint64 kResultFileLimit = qint64(1) << 30;

const QStringList kKindNames = {QStringLiteral("Фиксированное"), QStringLiteral("Равномерное"),
                                QStringLiteral("Треугольное"), QStringLiteral("Нормальное"),
                                QStringLiteral("Логнормальное")};

// The titles of the number columns, in TDistributionField order.
const QStringList kFieldTitles = {QStringLiteral("Значение"), QStringLiteral("Мин."),
                                  QStringLiteral("Мода"),     QStringLiteral("Макс."),
                                  QStringLiteral("Среднее"),  QStringLiteral("Ст. откл.")};
constexpr int kFirstEditColumn = 3;  // caption, project's value, distribution

// What the dialog offers for a value `v` of the project: uniform within ±10 % around it.
TDistribution Suggested(double v) {
  TDistribution d;
  d.Kind = TDistribution::dkUniform;
  d.Value = v;
  d.Min = 0.9 * v;
  d.Max = 1.1 * v;
  d.Mode = d.Mean = v;
  d.Sd = 0.05 * v;
  return d;
}

// A rule of the study that the values of a parameter break, in the user's words.
QString ProblemText(int parameter, const TDistributionProblem& problem) {
  QString text = QStringLiteral("Параметр \"%1\"").arg(StudyParameterCaption(parameter));
  if (problem.Field) text += QStringLiteral(", поле \"%1\"").arg(kFieldTitles[*problem.Field]);
  text += QStringLiteral(": ");
  switch (problem.Rule) {
    case TDistributionProblem::MustBePositive:
      return text + QStringLiteral("должно быть больше 0");
    case TDistributionProblem::MustNotBeNegative:
      return text + QStringLiteral("не может быть меньше 0");
    case TDistributionProblem::MustNotExceedLimit:
      return text + QStringLiteral("не может быть больше %1")
                        .arg(NumberFieldText(problem.Limit / StudyParameterShownFactor(parameter)));
    case TDistributionProblem::MustExceedMin:
      return text + QStringLiteral("должно быть больше минимума");
    case TDistributionProblem::MustLieWithinMinMax:
      return text + QStringLiteral("должно быть от минимума до максимума");
    case TDistributionProblem::CutTooFarFromMean:
      return text +
             QStringLiteral(
                 "интервал от минимума до максимума лежит дальше %1 стандартных отклонений от среднего")
                 .arg(kMaxCutDistanceInSd);
  }
  return text;
}

bool WholeIn(double value, double lowest, double highest) {
  return value == std::floor(value) && value >= lowest && value <= highest;
}

// The distribution's numbers in the units shown (`factor`: the engine's per shown unit).
TDistribution Scaled(TDistribution d, double factor) {
  for (int c = 0; c < kDistributionFieldCount; ++c)
    d.*DistributionFieldMember(TDistributionField(c)) *= factor;
  return d;
}

}  // namespace

QString StudyParameterCaption(int index) {
  QString name = QString::fromLatin1(StudyParameterName(index));
  if (name == QLatin1String("evac.PeopleFactor")) return QStringLiteral("Множитель числа людей");
  if (name == QLatin1String("evac.StartDelay")) return QStringLiteral("Время начала эвакуации, с");
  if (name == QLatin1String("evac.PersonArea")) return QStringLiteral("Площадь проекции человека, м²");
  const TFireLoadField* field = FireLoadField(StudyParameterName(index));
  if (!field) return name;
  const QString caption = QTextDocumentFragment::fromHtml(QString::fromUtf8(field->Caption)).toPlainText();
  const QString unit = QString::fromUtf8(field->Unit);
  return unit == QStringLiteral("–") ? caption : caption + QStringLiteral(", ") + unit;
}

double StudyParameterShownFactor(int index) {
  const TFireLoadField* field = FireLoadField(StudyParameterName(index));
  return field ? field->EngineFactor : 1;
}

QString StudyFilePath(const QString& projectPath) {
  const QFileInfo project(projectPath);
  return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".study.json"));
}

QString StudyResultFilePath(const QString& projectPath) {
  const QFileInfo project(projectPath);
  return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".study.result.json"));
}

TStudySetup DefaultStudySetup(const TGraphicQX& plan, const QString& projectPath) {
  TStudySetup setup;
  setup.Project = QFileInfo(projectPath).fileName();
  setup.Samples = 200;
  setup.Seed = 1;
  setup.FireRooms = plan.FireRoom() >= 0 ? TStudySetup::frProject : TStudySetup::frAll;
  return setup;
}

TStudySetupDialog::TStudySetupDialog(const TStudySetup& setup, const TGraphicQX& plan,
                                     const QString& studyPath, IUserPrompts& prompts, QWidget* parent,
                                     bool resumable)
    : QDialog(parent), FSetup(setup), FStudyPath(studyPath), FPrompts(prompts) {
  setWindowTitle(QStringLiteral("Вероятностный расчет"));
  resize(1180, 760);
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("Проект рассчитывается много раз; отмеченные значения горючей нагрузки в каждом расчете "
                     "выбираются случайно по их распределению, помещение с очагом — из списка с весами. "
                     "Настройка хранится в файле \"%1\".")
          .arg(QFileInfo(studyPath).fileName()),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  QStringList header = {QStringLiteral("Варьировать"), QStringLiteral("В проекте"),
                        QStringLiteral("Распределение")};
  header << kFieldTitles;
  FParameters = new QTableWidget(StudyParameterCount(), int(header.size()), this);
  FParameters->setObjectName(QStringLiteral("StudyParameters"));
  FParameters->setHorizontalHeaderLabels(header);
  FParameters->verticalHeader()->setVisible(false);
  for (int i = 0; i < StudyParameterCount(); ++i) {
    const QString name = QString::fromLatin1(StudyParameterName(i));
    const double factor = StudyParameterShownFactor(i);
    const double value = StudyParameterValue(plan.ModelParams, plan.EvacParams, i) / factor;
    TDistribution dist = Suggested(value);
    bool varied = false;
    for (const TStudyParameter& p : setup.Parameters)
      if (p.Index == i) {
        // Columns its kind does not use keep the suggestion.
        const TDistribution shown = Scaled(p.Dist, 1 / factor);
        for (int c = 0; c < kDistributionFieldCount; ++c)
          if (DistributionUses(p.Dist.Kind, TDistributionField(c))) {
            double TDistribution::*const member = DistributionFieldMember(TDistributionField(c));
            dist.*member = shown.*member;
          }
        dist.Kind = p.Dist.Kind;
        varied = true;
      }
    auto* check = new QTableWidgetItem(StudyParameterCaption(i));
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    check->setCheckState(varied ? Qt::Checked : Qt::Unchecked);
    FParameters->setItem(i, 0, check);
    auto* shown = new QTableWidgetItem(NumberFieldText(value));
    shown->setFlags(Qt::ItemIsEnabled);
    FParameters->setItem(i, 1, shown);
    TRow row;
    row.Kind = new QComboBox(FParameters);
    row.Kind->setObjectName(name + QStringLiteral(".dist"));
    row.Kind->addItems(kKindNames);
    row.Kind->setCurrentIndex(dist.Kind);
    FParameters->setCellWidget(i, 2, row.Kind);
    for (int c = 0; c < kDistributionFieldCount; ++c) {
      QLineEdit* edit = NewNumberEdit(name + '.' + DistributionFieldKey(TDistributionField(c)), FParameters);
      edit->setText(NumberFieldText(dist.*DistributionFieldMember(TDistributionField(c))));
      edit->setFrame(false);
      FParameters->setCellWidget(i, kFirstEditColumn + c, edit);
      row.Edits << edit;
    }
    FRows.push_back(row);
    connect(row.Kind, &QComboBox::currentIndexChanged, this, [this, i] { ShowRowState(i); });
    ShowRowState(i);
  }
  connect(FParameters, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 0) ShowRowState(item->row());
  });
  FParameters->resizeColumnsToContents();
  FParameters->setColumnWidth(0, std::min(FParameters->columnWidth(0), 330));
  for (int c = kFirstEditColumn; c < FParameters->columnCount(); ++c) FParameters->setColumnWidth(c, 88);
  layout->addWidget(FParameters, 1);

  auto* rooms = new QGroupBox(QStringLiteral("Помещение с очагом"), this);
  auto* roomsLayout = new QVBoxLayout(rooms);
  const int fireRoom = plan.FireRoom();
  FProjectRoom = new QRadioButton(fireRoom >= 0 ? QStringLiteral("Очаг проекта: %1 %2")
                                                      .arg(fireRoom + 1)
                                                      .arg(plan.Rooms[std::size_t(fireRoom)]->GetName())
                                                : QStringLiteral("Очаг проекта (в проекте не отмечен)"),
                                  rooms);
  FProjectRoom->setObjectName(QStringLiteral("rbProjectFireRoom"));
  FProjectRoom->setEnabled(fireRoom >= 0);
  FAllRooms = new QRadioButton(QStringLiteral("Все помещения, с равными весами"), rooms);
  FAllRooms->setObjectName(QStringLiteral("rbAllRooms"));
  FListedRooms = new QRadioButton(QStringLiteral("Отмеченные помещения, с весами:"), rooms);
  FListedRooms->setObjectName(QStringLiteral("rbListedRooms"));
  FRooms = new QTableWidget(int(plan.Rooms.size()), 2, rooms);
  FRooms->setObjectName(QStringLiteral("StudyFireRooms"));
  FRooms->setHorizontalHeaderLabels({QStringLiteral("Помещение"), QStringLiteral("Вес")});
  FRooms->verticalHeader()->setVisible(false);
  FRooms->setMaximumHeight(130);
  for (int r = 0; r < int(plan.Rooms.size()); ++r) {
    auto* item =
        new QTableWidgetItem(QStringLiteral("%1 %2").arg(r + 1).arg(plan.Rooms[std::size_t(r)]->GetName()));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    double weight = 1;
    bool listed = false;
    for (const TFireRoomWeight& w : setup.FireRoomList)
      if (w.Room == r) listed = true, weight = w.Weight;
    item->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
    FRooms->setItem(r, 0, item);
    QLineEdit* edit = NewNumberEdit(QStringLiteral("weight%1").arg(r + 1), FRooms);
    edit->setText(NumberFieldText(weight));
    edit->setFrame(false);
    FRooms->setCellWidget(r, 1, edit);
  }
  FRooms->resizeColumnsToContents();
  FRooms->horizontalHeader()->setStretchLastSection(true);
  roomsLayout->addWidget(FProjectRoom);
  roomsLayout->addWidget(FAllRooms);
  roomsLayout->addWidget(FListedRooms);
  roomsLayout->addWidget(FRooms);
  const bool project = setup.FireRooms == TStudySetup::frProject && fireRoom >= 0;
  (project                                  ? FProjectRoom
   : setup.FireRooms == TStudySetup::frList ? FListedRooms
                                            : FAllRooms)
      ->setChecked(true);
  FRooms->setEnabled(FListedRooms->isChecked());
  connect(FListedRooms, &QRadioButton::toggled, FRooms, &QWidget::setEnabled);

  auto* counts = new QHBoxLayout;
  FSamples = NewNumberEdit(QStringLiteral("Samples"), this);
  FSamples->setText(QString::number(setup.Samples));
  FSeed = NewNumberEdit(QStringLiteral("Seed"), this);
  FSeed->setText(QString::number(qulonglong(setup.Seed)));
  counts->addWidget(new QLabel(QStringLiteral("Число расчетов:"), this));
  counts->addWidget(FSamples);
  counts->addSpacing(20);
  counts->addWidget(new QLabel(QStringLiteral("Начальное число случайной последовательности:"), this));
  counts->addWidget(FSeed);
  counts->addStretch();

  auto* lower = new QHBoxLayout;
  lower->addWidget(rooms, 1);
  layout->addLayout(lower);
  layout->addLayout(counts);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* run = buttons->addButton(QStringLiteral("Выполнить"), QDialogButtonBox::AcceptRole);
  run->setObjectName(QStringLiteral("btnAccept"));
  run->setDefault(true);
  if (resumable) {
    QPushButton* resume = buttons->addButton(QStringLiteral("Продолжить"), QDialogButtonBox::ActionRole);
    resume->setObjectName(QStringLiteral("btnResume"));
    resume->setToolTip(QStringLiteral("Досчитать недостающие расчеты прерванного вероятностного расчета"));
    connect(resume, &QPushButton::clicked, this, [this] {
      FResume = true;
      accept();
      if (result() != QDialog::Accepted) FResume = false;
    });
  }
  buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool TStudySetupDialog::Varied(int row) const {
  return FParameters->item(row, 0)->checkState() == Qt::Checked;
}

void TStudySetupDialog::ShowRowState(int row) {
  const TRow& r = FRows[std::size_t(row)];
  const bool varied = Varied(row);
  r.Kind->setEnabled(varied);
  const auto kind = TDistribution::TKind(r.Kind->currentIndex());
  for (int c = 0; c < kDistributionFieldCount; ++c)
    r.Edits[c]->setEnabled(varied && DistributionUses(kind, TDistributionField(c)));
}

TParamField TStudySetupDialog::Field(int row, int column) const {
  return NumberField(FRows[std::size_t(row)].Edits[column],
                     QStringLiteral("%1: %2").arg(StudyParameterCaption(row), kFieldTitles[column]),
                     TEmptyField::Refused);
}

std::optional<TStudySetup> TStudySetupDialog::Entered() {
  QList<TParamField> fields = {NumberField(FSamples, QStringLiteral("Число расчетов"), TEmptyField::Refused),
                               NumberField(FSeed, QStringLiteral("Начальное число"), TEmptyField::Refused)};
  for (int i = 0; i < StudyParameterCount(); ++i)
    if (Varied(i))
      for (int c = 0; c < kDistributionFieldCount; ++c)
        if (FRows[std::size_t(i)].Edits[c]->isEnabled()) fields << Field(i, c);
  const std::vector<int> listed = ListedRooms();
  for (int r : listed)
    fields << NumberField(static_cast<QLineEdit*>(FRooms->cellWidget(r, 1)),
                          QStringLiteral("Вес помещения %1").arg(r + 1), TEmptyField::Refused);
  const std::optional<QList<double>> values = ReadNumberFields(fields, FPrompts);
  if (!values) return std::nullopt;

  // The values come in the order of the fields: the counts, the varied parameters, the weights.
  TStudySetup setup = FSetup;
  if (!TakeCounts((*values)[0], (*values)[1], setup)) return std::nullopt;
  int next = 2;
  TakeParameters(*values, next, setup);
  if (!TakeFireRooms(listed, *values, next, setup)) return std::nullopt;
  if (DistributionRefused(setup)) return std::nullopt;
  return setup;
}

std::vector<int> TStudySetupDialog::ListedRooms() const {
  std::vector<int> listed;
  if (FListedRooms->isChecked())
    for (int r = 0; r < FRooms->rowCount(); ++r)
      if (FRooms->item(r, 0)->checkState() == Qt::Checked) listed.push_back(r);
  return listed;
}

bool TStudySetupDialog::TakeCounts(double samples, double seed, TStudySetup& setup) {
  if (!WholeIn(samples, 1, kMaxStudySamples)) {
    FPrompts.Inform(
        QStringLiteral("Число расчетов должно быть целым числом от 1 до %1.").arg(kMaxStudySamples));
    FSamples->setFocus();
    return false;
  }
  if (!WholeIn(seed, 0, kMaxStudySeed)) {
    FPrompts.Inform(
        QStringLiteral("Начальное число должно быть целым числом от 0 до %1.").arg(kMaxStudySeed, 0, 'f', 0));
    FSeed->setFocus();
    return false;
  }
  setup.Samples = int(samples);
  setup.Seed = std::uint64_t(seed);
  return true;
}

void TStudySetupDialog::TakeParameters(const QList<double>& values, int& next, TStudySetup& setup) const {
  setup.Parameters.clear();
  for (int i = 0; i < StudyParameterCount(); ++i) {
    if (!Varied(i)) continue;
    TStudyParameter p{i, {}};
    p.Dist.Kind = TDistribution::TKind(FRows[std::size_t(i)].Kind->currentIndex());
    for (int c = 0; c < kDistributionFieldCount; ++c)
      if (FRows[std::size_t(i)].Edits[c]->isEnabled())
        p.Dist.*DistributionFieldMember(TDistributionField(c)) =
            values[next++] * StudyParameterShownFactor(i);
    setup.Parameters.push_back(p);
  }
}

bool TStudySetupDialog::TakeFireRooms(const std::vector<int>& listed, const QList<double>& values, int& next,
                                      TStudySetup& setup) {
  setup.FireRoomList.clear();
  if (FProjectRoom->isChecked()) {
    setup.FireRooms = TStudySetup::frProject;
    return true;
  }
  if (FAllRooms->isChecked()) {
    setup.FireRooms = TStudySetup::frAll;
    return true;
  }
  setup.FireRooms = TStudySetup::frList;
  if (listed.empty()) {
    FPrompts.Inform(QStringLiteral("Отметьте хотя бы одно помещение с очагом."));
    return false;
  }
  for (int r : listed) {
    const double weight = values[next++];
    if (!(weight > 0)) {
      FPrompts.Inform(QStringLiteral("Вес помещения %1 должен быть больше 0.").arg(r + 1));
      FRooms->cellWidget(r, 1)->setFocus();
      return false;
    }
    setup.FireRoomList.push_back({r, weight});
  }
  return true;
}

bool TStudySetupDialog::DistributionRefused(const TStudySetup& setup) {
  // The study file's own rules for the distributions, so that the file written is one the
  // command line reads too.
  for (const TStudyParameter& p : setup.Parameters) {
    TDistribution checked{p.Dist.Kind};
    const auto entered = [&p](TDistributionField field) { return p.Dist.*DistributionFieldMember(field); };
    const std::optional<TDistributionProblem> problem = CheckDistribution(checked, p.Index, entered);
    if (!problem) continue;
    FPrompts.Inform(ProblemText(p.Index, *problem));
    if (problem->Field) {
      QLineEdit* edit = FRows[std::size_t(p.Index)].Edits[*problem->Field];
      edit->setFocus();
      edit->selectAll();
    }
    return true;
  }
  return false;
}

void TStudySetupDialog::accept() {
  const std::optional<TStudySetup> setup = Entered();
  if (!setup) return;
  const TFileWriteResult written = WriteFileAtomically(FStudyPath, WriteStudySetup(*setup));
  if (!written) {
    FPrompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(FStudyPath, written.reason));
    return;
  }
  FSetup = *setup;
  QDialog::accept();
}

TStudyProgressDialog::TStudyProgressDialog(const TStudyInput& input, int jobs, QWidget* parent)
    : TJobsProgressDialog(QStringLiteral("Вероятностный расчет"), QStringLiteral("btnStopStudy"),
                          QStringLiteral("Расчет прерывается: дожидаемся расчетов, которые уже идут..."),
                          parent),
      FInput(input),
      FJobs(jobs) {
  FStatus->setObjectName(QStringLiteral("StudyStatus"));
}

std::vector<TStudySampleResult> TStudyProgressDialog::Run(const std::vector<TStudySampleResult>& done) {
  std::vector<TStudySampleResult> samples;
  RunShown([&](ISweepProgress& progress) {
    samples = RunStudySamples(FInput, MissingSamples(FInput.Setup(), done), FJobs, &progress);
  });
  return samples;
}

QString TStudyProgressDialog::StatusText(const TSweepStatus& status) const {
  return JobStatusText(status, {QStringLiteral("Готово"), QStringLiteral("осталось около")});
}

namespace {

QString ProjectSha256(const QString& path) {
  const TFileReadResult project = ReadRegularFile(path, file_limits::kProject);
  return project ? QString::fromLatin1(
                       QCryptographicHash::hash(project.bytes, QCryptographicHash::Sha256).toHex())
                 : QString();
}

// The study file's setup with the evacuation time shown last; the file as it was when it cannot
// be read.
void KeepEvacuationTime(const QString& studyPath, const TStudySetup& setup, std::optional<double> time,
                        IUserPrompts& prompts) {
  TStudySetup kept = setup;
  kept.EvacuationTime = time;
  const TFileWriteResult written = WriteFileAtomically(studyPath, WriteStudySetup(kept));
  if (!written)
    prompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(studyPath, written.reason));
}

}  // namespace

void RunStudyCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts,
                     const std::function<std::optional<TEngineInput>()>& prepare) {
  if (plan.Rooms.empty()) {
    prompts.Inform(PlanWithoutRoomsText());
    return;
  }
  const QString studyPath = StudyFilePath(plan.SavedFileName);
  TStudySetup setup = DefaultStudySetup(plan, plan.SavedFileName);
  if (QFileInfo::exists(studyPath)) {
    // A damaged file stays as it is until a run writes the new setup over it.
    const TFileReadResult file = ReadRegularFile(studyPath, kStudyFileLimit);
    try {
      if (!file) throw EStudyFileError(file.error.toStdString());
      setup = ReadStudySetup(file.bytes);
      setup.Project = DefaultStudySetup(plan, plan.SavedFileName).Project;
    } catch (const EStudyFileError& e) {
      prompts.Inform(
          QStringLiteral("Файл вероятностного расчета \"%1\" не прочитан: %2.\r\nНастройка начинается "
                         "с исходных значений; файл не изменится, пока вы не запустите расчет.")
              .arg(QDir::toNativeSeparators(studyPath), QString::fromUtf8(e.what())));
    }
  }
  const QString resultPath = StudyResultFilePath(plan.SavedFileName);
  const QString projectSha256 = ProjectSha256(plan.SavedFileName);
  const TFileReadResult stopped =
      QFileInfo::exists(resultPath) ? ReadRegularFile(resultPath, kResultFileLimit) : TFileReadResult{};
  TStudySetupDialog dialog(setup, plan, studyPath, prompts, parent,
                           stopped && IsUnfinishedResultOf(stopped.bytes, setup, projectSha256));
  if (dialog.exec() != QDialog::Accepted) return;

  // Only the fire room, the fire-load values and the evacuation's differ between the samples,
  // and the values drawn stay within what the plan check allows.
  std::optional<TEngineInput> project = prepare();
  if (!project) return;
  TStudyEvacPreparation evac = PrepareStudyEvacuation(plan);
  if (const auto* problem = std::get_if<TRunProblem>(&evac)) {
    prompts.Inform(problem->Text);
    return;
  }

  std::unique_ptr<TStudyInput> input;
  try {
    input = std::make_unique<TStudyInput>(dialog.Setup(), std::move(*project),
                                          std::get<std::optional<TEvacInput>>(std::move(evac)));
  } catch (const std::exception& e) {
    prompts.Inform(SetUpFailureText(e));
    return;
  }
  TStudyRunInfo info = StudyRunInfoOf(*input);
  info.ProjectSha256 = projectSha256;
  std::vector<TStudySampleResult> samples;
  if (dialog.Resume()) {
    try {
      samples = ReadStudyResult(info, stopped.bytes);
    } catch (const std::exception& e) {
      prompts.Inform(QStringLiteral("Прерванный расчет не продолжен: %1.").arg(QString::fromUtf8(e.what())));
      return;
    }
  }
  TStudyProgressDialog progress(*input, DefaultSweepJobs(), parent);
  try {
    for (TStudySampleResult& s : progress.Run(samples)) samples.push_back(std::move(s));
  } catch (const std::exception& e) {
    prompts.Inform(SetUpFailureText(e));
    return;
  }
  progress.hide();
  const TFileWriteResult written =
      WriteFileAtomically(resultPath, StudyResultJson(info, samples, dialog.Setup().EvacuationTime));
  if (!written)
    prompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(resultPath, written.reason));
  std::sort(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.Number < b.Number; });
  TStudyResultDialog results(input->Places(), info.EvacRooms, samples, dialog.Setup().Samples,
                             input->Tmodel(), dialog.Setup().EvacuationTime, prompts, parent);
  results.EvacuationTimeApplied = [&](std::optional<double> time) {
    KeepEvacuationTime(studyPath, dialog.Setup(), time, prompts);
  };
  results.exec();
}

}  // namespace qx
