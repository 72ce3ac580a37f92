#include "params/ui/ModelParamsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>
#include <stdexcept>

#include "app/UserPrompts.h"
#include "common/FloatUtils.h"
#include "engine/ModelParams.h"
#include "params/DataModule_FireParams.h"
#include "params/ui/FireParamsPanel.h"
#include "params/ui/ReferenceComboBox.h"
#include "plan/GraphicQX.h"

namespace qx {

namespace {

constexpr double kMaxStep = 0.0001;
constexpr int kStepDecimals = 15;
constexpr int kFieldWidth = 120;

// The defaults for new plan elements. The tag numbers the row's ">>" button (its object name),
// which gives the default to the existing elements named by Applies.
struct TDefaultRow {
  const char* Name;
  const char* Caption;
  double TModelParams::*Param;
  int Tag;
  TElementDefault Applies;
};

const TDefaultRow kRoomDefaults[] = {
    {"Edit_DefaultRoomHeight", "Высота помещения, м:", &TModelParams::DefaultRoomHeight, 1,
     TElementDefault::RoomHeight},
    {"Edit_DefaultRoomStartLux", "Начальная освещенность, Лк:", &TModelParams::DefaultRoomStartLux, 2,
     TElementDefault::RoomStartLux},
    {"Edit_DefaultRoomGd", "Производительность системы дымоудаления, м3/ч:", &TModelParams::DefaultRoomGd, 3,
     TElementDefault::RoomGd},
    {"Edithr", "Высота рабочей зоны, м:", &TModelParams::DefaultRoomHr, 9, TElementDefault::RoomHr},
};

const TDefaultRow kOpeningDefaults[] = {
    {"Edit_DefaultDoorWidth", "Ширина дверного проема, м:", &TModelParams::DefaultDoorWidth, 4,
     TElementDefault::OpeningWidth},
    {"Edit_DefaultDoorHeight", "Высота дверного проема, м:", &TModelParams::DefaultDoorHeight, 5,
     TElementDefault::OpeningHeight},
    {"Edit_DefaultWindowBottom", "Нижняя граница оконного проема, м:", &TModelParams::DefaultWindowBottom, 6,
     TElementDefault::OpeningBottom},
    {"Edit_Defaulttz", "Время закрытия деврного проема, с:", &TModelParams::Defaulttz, 7,
     TElementDefault::OpeningTz},
    {"Edit_DefaultTv", "Температура вскрытия оконного проема, K:", &TModelParams::DefaultTv, 8,
     TElementDefault::OpeningTv},
};

// The critical values of the hazard factors.
struct TPredRow {
  const char* Name;
  const char* Caption;
  double TModelParams::*Param;
};

const TPredRow kPredRows[] = {
    {"Edit_T_pred", "Температура, К:", &TModelParams::T_pred},
    {"Edit_RoO2_pred", "Парциальная плотность кислорода, кг/м3:", &TModelParams::RoO2_pred},
    {"Edit_Roi1_pred", "Парциальная плотность оксида углерода, кг/м3:", nullptr},
    {"Edit_Roi2_pred", "Парциальная плотность диоксида углерода, кг/м3:", nullptr},
    {"Edit_Roi3_pred", "Парциальная плотность хлороводорода, кг/м3:", nullptr},
    {"EditMu", "Оптическая плотность дыма, Нп/м:", &TModelParams::Mu},
    {"Edit_q_pred", "Тепловой поток, Вт/м2 :", &TModelParams::q_pred},
};

// Where each critical value lives in the record (the gas densities are an array); for a
// const record a const reference.
template <class Params>
auto& PredValue(Params& p, int row) {
  if (row >= 2 && row <= 4) return p.Roi_pred[std::size_t(row - 2)];
  return p.*kPredRows[row].Param;
}

// The plume correlations in the order the choice lists them.
constexpr TproizvodKol kPlumeItems[] = {mccefry, tanaka, NFPA92B};

// The shortest text of the step, unless it would not read back as the same step.
QString StepText(double step) {
  const QString text = FloatToShortText(step);
  return TextToFloat(text) == step ? text : FloatToText(step);
}

}  // namespace

Tf_ModelParams::Tf_ModelParams(TDataModule_FireParams& data, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent), FData(data), FPrompts(prompts) {
  setObjectName(QStringLiteral("f_ModelParams"));
  setWindowTitle(QStringLiteral("Параметры расчета"));

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("PageControl1"));
  FFireParams = new Tfr_FireParams(data, FPages);
  FPages->addTab(FFireParams, QStringLiteral("Горючая нагрузка"));
  FPages->addTab(CreateInitialPage(), QStringLiteral("Начальные условия"));
  FPages->addTab(CreateDefaultsPage(), QStringLiteral("Умолчания"));
  FPages->addTab(CreateAdditionalPage(), QStringLiteral("Дополнительно"));
  FPages->setCurrentIndex(0);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Принять"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // "Принять" closes only after its checks.
  connect(ok, &QPushButton::clicked, this, &Tf_ModelParams::btnOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPages);
  layout->addWidget(buttons);
}

QLineEdit* Tf_ModelParams::AddNumberRow(QWidget* page, QGridLayout* grid, const QString& name,
                                        const QString& caption) {
  const int row = grid->rowCount();
  auto* label = new QLabel(caption, page);
  label->setWordWrap(true);
  grid->addWidget(label, row, 0);
  QLineEdit* edit = NewNumberEdit(name, page);
  edit->setFixedWidth(kFieldWidth);
  grid->addWidget(edit, row, 1);
  FFields.append(NumberField(edit, caption, TEmptyField::Refused));
  return edit;
}

QWidget* Tf_ModelParams::CreateInitialPage() {
  auto* page = new QWidget(FPages);
  auto* group = new QGroupBox(QStringLiteral(" Начальные условия "), page);
  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(2, 1);

  grid->addWidget(new QLabel(QStringLiteral("Время моделирования, c:"), group), 0, 0);
  FEdit12 = new QSpinBox(group);
  FEdit12->setObjectName(QStringLiteral("Edit12"));
  FEdit12->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  FEdit12->setFixedWidth(kFieldWidth);
  grid->addWidget(FEdit12, 0, 1);

  grid->addWidget(new QLabel(QStringLiteral("Шаг моделирования, c:"), group), 1, 0);
  FedtCalcStep = new QLineEdit(group);
  FedtCalcStep->setObjectName(QStringLiteral("edtCalcStep"));
  FedtCalcStep->setFixedWidth(kFieldWidth);
  FedtCalcStep->installEventFilter(this);
  grid->addWidget(FedtCalcStep, 1, 1);

  AddNumberRow(group, grid, QStringLiteral("Edit9"), QStringLiteral("Температура наруж. воздуха, К:"));
  AddNumberRow(group, grid, QStringLiteral("EditTd"),
               QStringLiteral("Время срабатывания системы дымоудаления, с:"));

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* Tf_ModelParams::CreateDefaultsPage() {
  auto* page = new QWidget(FPages);
  auto* group = new QGroupBox(QStringLiteral(" Значения по умолчанию для новых элементов схемы "), page);
  auto* grid = new QGridLayout(group);
  grid->setColumnStretch(3, 1);
  const auto addSection = [&](const QString& title, const auto& rows) {
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title), group);
    grid->addWidget(heading, grid->rowCount(), 0, 1, 4);
    for (const TDefaultRow& row : rows) {
      AddNumberRow(group, grid, QString::fromLatin1(row.Name), QString::fromUtf8(row.Caption));
      const int line = grid->rowCount() - 1;
      auto* apply = new QPushButton(QStringLiteral(">>"), group);
      apply->setObjectName(QStringLiteral("btnApply%1").arg(row.Tag));
      apply->setToolTip(QStringLiteral("Установить это значение для уже добавленных элементов схемы"));
      apply->setFixedWidth(36);
      const int tag = row.Tag;
      connect(apply, &QPushButton::clicked, this, [this, tag] { btnApplyDefaultClick(tag); });
      grid->addWidget(apply, line, 2);
      if (tag == 7) grid->addWidget(new QLabel(QStringLiteral("(\"0\" - всегда открыт)"), group), line, 3);
    }
  };
  addSection(QStringLiteral("Для помещений:"), kRoomDefaults);
  addSection(QStringLiteral("Для проемов:"), kOpeningDefaults);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* Tf_ModelParams::CreateAdditionalPage() {
  auto* page = new QWidget(FPages);

  auto* plume = new QGroupBox(QStringLiteral(" Расчет производительности конвективной колонки "), page);
  auto* plumeLayout = new QVBoxLayout(plume);
  FProizvodKol = new QButtonGroup(this);
  const char* plumeItems[] = {
      "В соответствии с приказом МЧС России от 30.06.2009 №382 (Зависимость МакКефри)", "Зависимость Танака",
      "NFPA 92B"};
  for (int item = 0; item < 3; ++item) {
    auto* button = new QRadioButton(QString::fromUtf8(plumeItems[item]), plume);
    button->setObjectName(QStringLiteral("rgProizvodKol%1").arg(item));
    FProizvodKol->addButton(button, item);
    plumeLayout->addWidget(button);
  }

  auto* pred = new QGroupBox(QStringLiteral(" Предельно допустимые значения  ОФП в рабочей зоне "), page);
  auto* predGrid = new QGridLayout(pred);
  predGrid->setColumnStretch(2, 1);
  for (const TPredRow& row : kPredRows)
    AddNumberRow(pred, predGrid, QString::fromLatin1(row.Name), QString::fromUtf8(row.Caption));
  auto* defaults = new QPushButton(QStringLiteral("По умолчанию"), pred);
  defaults->setObjectName(QStringLiteral("btnDefaultPred"));
  defaults->setToolTip(QStringLiteral("Установить значения по умолчанию"));
  connect(defaults, &QPushButton::clicked, this, &Tf_ModelParams::btnDefaultPredClick);
  predGrid->addWidget(defaults, predGrid->rowCount(), 1);

  auto* more = new QGroupBox(QStringLiteral(" Дополнительные параметры "), page);
  auto* moreLayout = new QVBoxLayout(more);
  FSredneobyem = new QCheckBox(QStringLiteral("Не учитывать неравномерность распределения "
                                              "термодинамических\n параметров по высоте зоны нагретых газов"),
                               more);
  FSredneobyem->setObjectName(QStringLiteral("cbSredneobyemOfp"));
  moreLayout->addWidget(FSredneobyem);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(plume);
  layout->addWidget(pred);
  layout->addWidget(more);
  layout->addStretch();
  return page;
}

const TParamField& Tf_ModelParams::Field(const QString& name) const {
  for (const TParamField& field : FFields)
    if (field.Control->objectName() == name) return field;
  throw std::logic_error("no field " + name.toStdString());
}

QList<TParamField> Tf_ModelParams::FieldsInUse() const { return FFireParams->FieldsInUse() + FFields; }

void Tf_ModelParams::FillFields(const TModelParams& p, int gorNagruzkaId) {
  TReferenceTable& tavrin = FData.DSTavrin();
  // The list starts on the project's load, so confirming unchanged keeps the project's key:
  // the cached key when a row has it (a row has a literature source), else the name.
  int id = gorNagruzkaId > 0 && FData.TavrinLiteraturaIdById(gorNagruzkaId) >= 0 ? gorNagruzkaId : -1;
  if (id <= 0 && !p.GorNagruzkaText.isEmpty()) id = FData.TavrinIDByGorNagruzkaText(p.GorNagruzkaText);
  for (int row = 0; id > 0 && row < tavrin.RecordCount(); ++row)
    if (tavrin.Value(row, QStringLiteral("ID")).toInt() == id) tavrin.SetCurrentRow(row);

  FFireParams->FillFrom(p);
  FedtCalcStep->setText(StepText(p.step));
  FEdit12->setValue(p.Tmodel);
  const auto show = [this](const char* name, double value) {
    Field(QString::fromLatin1(name)).Edit->setText(FloatToText(value));
  };
  show("Edit9", p.T0);
  show("EditTd", p.Td);
  for (int item = 0; item < 3; ++item)
    if (kPlumeItems[item] == p.ProizvodKol) FProizvodKol->button(item)->setChecked(true);
  FSredneobyem->setChecked(p.sredneobyem_ofp);
  for (int row = 0; row < int(std::size(kPredRows)); ++row) show(kPredRows[row].Name, PredValue(p, row));
  for (const TDefaultRow& row : kRoomDefaults) show(row.Name, p.*row.Param);
  for (const TDefaultRow& row : kOpeningDefaults) show(row.Name, p.*row.Param);
}

void Tf_ModelParams::ParamsToQalvex(TModelParams& AModelParams) const {
  TModelParams p = AModelParams;
  FFireParams->WriteTo(p);
  const auto value = [this](const char* name) { return Field(QString::fromLatin1(name)).ValueOrThrow(); };
  p.step = TextToFloat(FedtCalcStep->text());
  p.Tmodel = FEdit12->value();
  p.T0 = value("Edit9");
  p.Td = value("EditTd");
  if (const int item = FProizvodKol->checkedId(); item >= 0) p.ProizvodKol = kPlumeItems[item];
  p.sredneobyem_ofp = FSredneobyem->isChecked();
  for (int row = 0; row < int(std::size(kPredRows)); ++row) PredValue(p, row) = value(kPredRows[row].Name);
  for (const TDefaultRow& row : kRoomDefaults) p.*row.Param = value(row.Name);
  for (const TDefaultRow& row : kOpeningDefaults) p.*row.Param = value(row.Name);
  // Ro0 and L_pred stay: every run computes them afresh.
  AModelParams = p;
}

void Tf_ModelParams::ShowPageOf(QWidget* control) {
  for (int page = 0; page < FPages->count(); ++page)
    if (FPages->widget(page)->isAncestorOf(control)) FPages->setCurrentIndex(page);
}

void Tf_ModelParams::Refuse(QWidget* control, const QString& message) {
  ShowPageOf(control);
  FPrompts.Inform(message);
  control->setFocus();
}

void Tf_ModelParams::btnOkClick() {
  QWidget* nu = FFireParams->findChild<QWidget*>(QStringLiteral("Edit_Nu"));
  if (TextToFloatDef(FFireParams->NuField()->text(), 0) == 0) {
    Refuse(nu, QStringLiteral("Не указан коэффициент полноты сгорания"));
    return;
  }
  if (!IsFloatText(FedtCalcStep->text())) {
    Refuse(FedtCalcStep, QStringLiteral("Введен не правильный шаг расчета"));
    return;
  }
  if (TextToFloat(FedtCalcStep->text()) > kMaxStep) {
    ShowPageOf(FedtCalcStep);
    FPrompts.Inform(QStringLiteral(
        "Шаг расчета не следует устанавливать более 0.0001 (шаг автоматически принят равным 0.0001)"));
    FedtCalcStep->setText(QStringLiteral("0.0001"));
    FedtCalcStep->setFocus();
    return;
  }
  // Every field is checked before anything is written, so a typing slip never leaves the
  // parameters half changed.
  for (const TParamField& field : FieldsInUse()) {
    if (!field.Value()) {
      Refuse(field.Control, field.ProblemText());
      return;
    }
  }
  accept();
}

void Tf_ModelParams::btnDefaultPredClick() {
  if (FPrompts.Ask(QStringLiteral("Внимание!"), QStringLiteral("Текущие значения будут удалены, продолжить?"),
                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  TModelParams defaults = TModelParams::NewDocumentDefaults();
  for (int row = 0; row < int(std::size(kPredRows)); ++row)
    Field(QString::fromLatin1(kPredRows[row].Name)).Edit->setText(FloatToText(PredValue(defaults, row)));
}

void Tf_ModelParams::btnApplyDefaultClick(int tag) {
  if (FPrompts.Ask(QString(), QStringLiteral("Установить это значение для уже добавленных элементов схемы?"),
                   QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  const TDefaultRow* row = nullptr;
  for (const TDefaultRow& candidate : kRoomDefaults)
    if (candidate.Tag == tag) row = &candidate;
  for (const TDefaultRow& candidate : kOpeningDefaults)
    if (candidate.Tag == tag) row = &candidate;
  if (!row) return;
  const TParamField& field = Field(QString::fromLatin1(row->Name));
  const std::optional<double> value = field.Value();
  if (!value) {
    Refuse(field.Control, field.ProblemText());
    return;
  }
  // The change is made at once, even if the dialog is cancelled later: it is an edit of the
  // plan like any other, so it can be undone, must be saved and shows on the plan.
  if (FDocument) FDocument->ApplyDefaultToAll(row->Applies, *value);
}

void Tf_ModelParams::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!IsNuSelect) return;
  FPages->setCurrentIndex(0);
  QWidget* nu = FFireParams->findChild<QWidget*>(QStringLiteral("Edit_Nu"));
  if (nu->isEnabled() && nu->isVisible()) nu->setFocus();
}

void Tf_ModelParams::done(int result) {
  IsNuSelect = false;
  QDialog::done(result);
}

bool Tf_ModelParams::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FedtCalcStep || event->type() != QEvent::KeyPress)
    return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only typed characters are filtered; editing keys, Enter and shortcuts pass.
  if (key->text().isEmpty() || !key->text().at(0).isPrint() ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  const QChar typed = key->text().at(0);
  return FilterFloatKey(typed, FedtCalcStep->text(), kStepDecimals, FedtCalcStep->cursorPosition()).isNull();
}

}  // namespace qx
