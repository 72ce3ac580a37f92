#include "app/StudyDialogs.h"

#include <QComboBox>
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
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/StudyResultDialog.h"
#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "common/ElapsedTime.h"
#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/GraphicRoom.h"
#include "plan/RunPreparation.h"
#include "results/Sweep.h"

namespace qx {

namespace {

constexpr qint64 kStudyFileLimit = qint64(16) << 20;
constexpr double kMaxSeed = 9007199254740992.0;  // 2^53, what the study file keeps exactly

// What the user reads for each study parameter, in the engine's units.
QString ParameterCaption(const QString& name) {
  static const QHash<QString, QString> captions = {
      {"Qn", "Низшая теплота сгорания, Дж/кг"},
      {"Vlin", "Линейная скорость распространения пламени, м/с"},
      {"PSIud_orig", "Удельная скорость выгорания, кг/(м2·с)"},
      {"D", "Дымообразующая способность, Нп·м2/кг"},
      {"Lo2", "Потребление кислорода, кг/кг"},
      {"Li[0]", "Выделение CO, кг/кг"},
      {"Li[1]", "Выделение CO2, кг/кг"},
      {"Li[2]", "Выделение HCl, кг/кг"},
      {"Nu", "Коэффициент полноты сгорания"},
      {"Dist2Evak", "Расстояние до облучаемого объекта, м"},
      {"FpMax", "Площадь горючей нагрузки, м2 (0: помещение)"},
      {"mf", "Горючая нагрузка на единицу площади, кг/м2"},
  };
  return name + QStringLiteral(": ") + captions.value(name);
}

const QStringList kKindNames = {QStringLiteral("Фиксированное"), QStringLiteral("Равномерное"),
                                QStringLiteral("Треугольное"), QStringLiteral("Нормальное"),
                                QStringLiteral("Логнормальное")};

// The number columns of a parameter's row, as the study file names them.
enum TColumn { cValue, cMin, cMode, cMax, cMean, cSd, cColumnCount };
const char* const kFieldKeys[] = {"value", "min", "mode", "max", "mean", "sd"};
const QStringList kFieldTitles = {QStringLiteral("Значение"), QStringLiteral("Мин."),
                                  QStringLiteral("Мода"),     QStringLiteral("Макс."),
                                  QStringLiteral("Среднее"),  QStringLiteral("Ст. откл.")};
constexpr int kFirstEditColumn = 3;  // caption, project's value, distribution

bool UsesColumn(TDistribution::TKind kind, int column) {
  switch (kind) {
    case TDistribution::dkFixed:
      return column == cValue;
    case TDistribution::dkUniform:
      return column == cMin || column == cMax;
    case TDistribution::dkTriangular:
      return column == cMin || column == cMode || column == cMax;
    case TDistribution::dkNormal:
    case TDistribution::dkLogNormal:
      return column != cValue && column != cMode;
  }
  return false;
}

// The member of a distribution that each number column holds.
double TDistribution::*const kMembers[] = {&TDistribution::Value, &TDistribution::Min,  &TDistribution::Mode,
                                           &TDistribution::Max,   &TDistribution::Mean, &TDistribution::Sd};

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

// The study file's complaint ("parameters.Qn.sd: must be > 0") in the user's words.
QString ProblemInWords(const QString& message, QString& fieldName) {
  const int colon = message.indexOf(QStringLiteral(": "));
  const QString where = message.left(colon), what = message.mid(colon + 2);
  static const QHash<QString, QString> phrases = {
      {"must be > 0", "должно быть больше 0"},
      {"must be >= 0", "не может быть меньше 0"},
      {"must be > min", "должно быть больше минимума"},
      {"must be from min to max", "должно быть от минимума до максимума"},
  };
  QString said = phrases.value(what, what);
  if (what.startsWith(QStringLiteral("min..max lies more than")))
    said =
        QStringLiteral("интервал от минимума до максимума лежит дальше 8 стандартных отклонений от среднего");
  const QStringList parts = where.split('.');
  if (parts.size() < 2 || parts[0] != QLatin1String("parameters")) return message;
  fieldName = parts.mid(1).join('.');
  QString text = QStringLiteral("Параметр %1").arg(ParameterCaption(parts[1]));
  if (parts.size() > 2)
    for (int c = 0; c < cColumnCount; ++c)
      if (parts[2] == QLatin1String(kFieldKeys[c]))
        text += QStringLiteral(", поле \"%1\"").arg(kFieldTitles[c]);
  return text + QStringLiteral(": ") + said;
}

bool WholeIn(double value, double lowest, double highest) {
  return value == std::floor(value) && value >= lowest && value <= highest;
}

}  // namespace

QString StudyFilePath(const QString& projectPath) {
  const QFileInfo project(projectPath);
  return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".study.json"));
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
                                     const QString& studyPath, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent), FSetup(setup), FStudyPath(studyPath), FPrompts(prompts) {
  setWindowTitle(QStringLiteral("Вероятностный расчет"));
  resize(1180, 720);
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
    const double value = StudyParameterValue(plan.ModelParams, i);
    TDistribution dist = Suggested(value);
    bool varied = false;
    for (const TStudyParameter& p : setup.Parameters)
      if (p.Index == i) {
        // Columns its kind does not use keep the suggestion.
        for (int c = 0; c < cColumnCount; ++c)
          if (UsesColumn(p.Dist.Kind, c)) dist.*kMembers[c] = p.Dist.*kMembers[c];
        dist.Kind = p.Dist.Kind;
        varied = true;
      }
    auto* check = new QTableWidgetItem(ParameterCaption(name));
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
    for (int c = 0; c < cColumnCount; ++c) {
      QLineEdit* edit = NewNumberEdit(name + '.' + kFieldKeys[c], FParameters);
      edit->setText(NumberFieldText(dist.*kMembers[c]));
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
  for (int c = 0; c < cColumnCount; ++c) r.Edits[c]->setEnabled(varied && UsesColumn(kind, c));
}

TParamField TStudySetupDialog::Field(int row, int column) const {
  return NumberField(FRows[std::size_t(row)].Edits[column],
                     QStringLiteral("%1, %2").arg(StudyParameterName(row)).arg(kFieldTitles[column]),
                     TEmptyField::Refused);
}

std::optional<TStudySetup> TStudySetupDialog::Entered() {
  QList<TParamField> fields = {NumberField(FSamples, QStringLiteral("Число расчетов"), TEmptyField::Refused),
                               NumberField(FSeed, QStringLiteral("Начальное число"), TEmptyField::Refused)};
  for (int i = 0; i < StudyParameterCount(); ++i)
    if (Varied(i))
      for (int c = 0; c < cColumnCount; ++c)
        if (FRows[std::size_t(i)].Edits[c]->isEnabled()) fields << Field(i, c);
  std::vector<int> listed;
  if (FListedRooms->isChecked())
    for (int r = 0; r < FRooms->rowCount(); ++r)
      if (FRooms->item(r, 0)->checkState() == Qt::Checked) {
        listed.push_back(r);
        fields << NumberField(static_cast<QLineEdit*>(FRooms->cellWidget(r, 1)),
                              QStringLiteral("Вес помещения %1").arg(r + 1), TEmptyField::Refused);
      }
  const std::optional<QList<double>> values = ReadNumberFields(fields, FPrompts);
  if (!values) return std::nullopt;

  TStudySetup setup = FSetup;
  int next = 0;
  const double samples = (*values)[next++], seed = (*values)[next++];
  if (!WholeIn(samples, 1, kMaxStudySamples)) {
    FPrompts.Inform(
        QStringLiteral("Число расчетов должно быть целым числом от 1 до %1.").arg(kMaxStudySamples));
    FSamples->setFocus();
    return std::nullopt;
  }
  if (!WholeIn(seed, 0, kMaxSeed)) {
    FPrompts.Inform(
        QStringLiteral("Начальное число должно быть целым числом от 0 до %1.").arg(kMaxSeed, 0, 'f', 0));
    FSeed->setFocus();
    return std::nullopt;
  }
  setup.Samples = int(samples);
  setup.Seed = std::uint64_t(seed);
  setup.Parameters.clear();
  for (int i = 0; i < StudyParameterCount(); ++i) {
    if (!Varied(i)) continue;
    TStudyParameter p{i, {}};
    p.Dist.Kind = TDistribution::TKind(FRows[std::size_t(i)].Kind->currentIndex());
    for (int c = 0; c < cColumnCount; ++c)
      if (FRows[std::size_t(i)].Edits[c]->isEnabled()) p.Dist.*kMembers[c] = (*values)[next++];
    setup.Parameters.push_back(p);
  }
  setup.FireRoomList.clear();
  if (FProjectRoom->isChecked()) {
    setup.FireRooms = TStudySetup::frProject;
  } else if (FAllRooms->isChecked()) {
    setup.FireRooms = TStudySetup::frAll;
  } else {
    setup.FireRooms = TStudySetup::frList;
    if (listed.empty()) {
      FPrompts.Inform(QStringLiteral("Отметьте хотя бы одно помещение с очагом."));
      return std::nullopt;
    }
    for (int r : listed) {
      const double weight = (*values)[next++];
      if (!(weight > 0)) {
        FPrompts.Inform(QStringLiteral("Вес помещения %1 должен быть больше 0.").arg(r + 1));
        FRooms->cellWidget(r, 1)->setFocus();
        return std::nullopt;
      }
      setup.FireRoomList.push_back({r, weight});
    }
  }
  // The study file's own check of the distributions, so that the file written is one the
  // command line reads too.
  try {
    ReadStudySetup(WriteStudySetup(setup));
  } catch (const EStudyFileError& e) {
    QString fieldName;
    FPrompts.Inform(ProblemInWords(QString::fromUtf8(e.what()), fieldName));
    if (auto* edit = FParameters->findChild<QLineEdit*>(fieldName); edit && edit->isEnabled()) {
      edit->setFocus();
      edit->selectAll();
    }
    return std::nullopt;
  }
  return setup;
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

std::vector<TStudySampleResult> TStudyProgressDialog::Run() {
  std::vector<TStudySampleResult> samples;
  RunShown([&](ISweepProgress& progress) {
    samples = RunStudySamples(FInput, MissingSamples(FInput.Setup(), {}), FJobs, &progress);
  });
  return samples;
}

QString TStudyProgressDialog::StatusText(const TSweepStatus& status) const {
  QString text = QStringLiteral("Готово %1 из %2").arg(status.Finished).arg(status.Total);
  if (status.Failed > 0) text += QStringLiteral(", с ошибкой %1").arg(status.Failed);
  text += QStringLiteral("; прошло %1").arg(FormatElapsedTime(status.ElapsedMs));
  if (status.Finished < status.Total && status.RemainingMs() > 0)
    text += QStringLiteral(", осталось около %1").arg(FormatElapsedTime(status.RemainingMs()));
  return text;
}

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
  TStudySetupDialog dialog(setup, plan, studyPath, prompts, parent);
  if (dialog.exec() != QDialog::Accepted) return;

  // Only the fire room and the fire-load values differ between the samples, and the values
  // drawn stay within what the plan check allows.
  std::optional<TEngineInput> project = prepare();
  if (!project) return;

  std::unique_ptr<TStudyInput> input;
  try {
    input = std::make_unique<TStudyInput>(dialog.Setup(), std::move(*project));
  } catch (const std::exception& e) {
    prompts.Inform(SetUpFailureText(e));
    return;
  }
  TStudyProgressDialog progress(*input, DefaultSweepJobs(), parent);
  const std::vector<TStudySampleResult> samples = progress.Run();
  progress.hide();
  TStudyResultDialog results(input->Places(), samples, dialog.Setup().Samples, input->Tmodel(), prompts,
                             parent);
  results.exec();
}

}  // namespace qx
