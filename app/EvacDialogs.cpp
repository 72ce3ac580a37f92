/*
 * Shows two modal dialogs, one for the project's evacuation settings and one for the area per
 * person. In both, the opening method runs exec(), and the overridden accept() reads the fields
 * through ReadAllowedFields, stores FResult and only then closes the dialog. A refused field
 * leaves the dialog open with FResult untouched. The opening method gives FResult on acceptance
 * and nothing on cancel.
 */
#include "app/EvacDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DialogLayout.h"
#include "app/EvacFields.h"

namespace qx {

namespace {

// These captions label the form rows and also go into the fields, so a refusal names a field as
// the user sees it.
const QString kPersonArea = QStringLiteral("Площадь проекции человека, м²:");
const QString kStartDelay = QStringLiteral("Время начала эвакуации, с:");
const QString kBlockingFactor = QStringLiteral("Доля времени блокирования:");
const QString kMaxCongestion = QStringLiteral("Наибольшее время скопления, с:");
const QString kAreaPerPerson = QStringLiteral("Площадь на одного человека, м²:");

struct TListedArea {
  const char* Text;
  double Value;
};
// Text is what the combo box shows; Value is stored as the item's data, so the text is never
// parsed for its number.
const TListedArea kListedAreas[] = {
    {"0,1 — взрослые в летней одежде", 0.1},
    {"0,125 — взрослые в зимней одежде", 0.125},
    {"0,07 — подростки", 0.07},
};

void SetDialogLayout(QDialog* dialog, QFormLayout* form) {
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addWidget(AcceptCancelButtons(dialog));
}

}  // namespace

// ---- the project's evacuation settings ----

Tf_EvacParams::Tf_EvacParams(QWidget* parent, IUserPrompts& prompts)
    : QDialog(parent),
      FPrompts(prompts),
      FPersonArea(new QComboBox(this)),
      FStartDelay(NewNumberEdit(QStringLiteral("EditStartDelay"), this)),
      FBlockingFactor(NewNumberEdit(QStringLiteral("EditBlockingFactor"), this)),
      FMaxCongestion(NewNumberEdit(QStringLiteral("EditMaxCongestion"), this)) {
  setWindowTitle(QStringLiteral("Параметры эвакуации"));
  FPersonArea->setObjectName(QStringLiteral("cbPersonArea"));
  // lineEdit() is null until the box is editable, so this must come before the line edit is named.
  FPersonArea->setEditable(true);
  // Without this, Enter would add the typed text to the list as an item with no Value.
  FPersonArea->setInsertPolicy(QComboBox::NoInsert);
  FPersonArea->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the listed texts in full
  FPersonArea->lineEdit()->setObjectName(QStringLiteral("EditPersonArea"));
  for (const TListedArea& area : kListedAreas) FPersonArea->addItem(QString::fromUtf8(area.Text), area.Value);
  auto* form = new QFormLayout;
  form->addRow(kPersonArea, FPersonArea);
  form->addRow(kStartDelay, FStartDelay);
  form->addRow(kBlockingFactor, FBlockingFactor);
  form->addRow(kMaxCongestion, FMaxCongestion);
  SetDialogLayout(this, form);
}

// The stored area is looked up among the items' data: 0.1 selects the first entry, while 0.11 is
// not found and is put in as typed text.
std::optional<TEvacParams> Tf_EvacParams::Edit(const TEvacParams& params) {
  if (const int listed = FPersonArea->findData(params.PersonArea); listed >= 0)
    FPersonArea->setCurrentIndex(listed);
  else
    FPersonArea->setEditText(NumberFieldText(params.PersonArea));
  FStartDelay->setText(NumberFieldText(params.StartDelay));
  FBlockingFactor->setText(NumberFieldText(params.BlockingFactor));
  FMaxCongestion->setText(NumberFieldText(params.MaxCongestion));
  FPersonArea->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return FResult;
}

void Tf_EvacParams::accept() {
  const auto field = [](QLineEdit* edit, const QString& label, std::function<bool(double)> allowed) {
    return TAllowedField{NumberField(edit, label, TEmptyField::Refused), std::move(allowed)};
  };
  // A listed projection is its value; anything else must be a number typed in.
  const int listed = FPersonArea->findText(FPersonArea->currentText(), Qt::MatchExactly);
  QList<TAllowedField> fields;
  // The text decides, not the current index, because typing over an entry need not change the
  // index.
  if (listed < 0) {
    TAllowedField area = field(FPersonArea->lineEdit(), kPersonArea, IsAllowedPersonArea);
    // The number is read from the inner line edit, but after a refusal the focus goes to the whole
    // combo box.
    area.Field.Control = FPersonArea;
    fields.append(area);
  }
  fields << field(FStartDelay, kStartDelay, IsAllowedStartDelay)
         << field(FBlockingFactor, kBlockingFactor, IsAllowedBlockingFactor)
         << field(FMaxCongestion, kMaxCongestion, IsAllowedMaxCongestion);
  const auto values = ReadAllowedFields(fields, FPrompts);
  if (!values) return;
  // The area takes a place in the values only when typed. Typed: area, delay, factor, congestion,
  // so the delay is at 1. Listed: delay, factor, congestion, so it is at 0.
  const int first = listed < 0 ? 1 : 0;
  FResult.PersonArea = listed < 0 ? (*values)[0] : FPersonArea->itemData(listed).toDouble();
  FResult.StartDelay = (*values)[first];
  FResult.BlockingFactor = (*values)[first + 1];
  FResult.MaxCongestion = (*values)[first + 2];
  QDialog::accept();
}

// ---- the area per person ----

Tf_PeopleByArea::Tf_PeopleByArea(QWidget* parent, IUserPrompts& prompts)
    : QDialog(parent),
      FPrompts(prompts),
      FAreaPerPerson(NewNumberEdit(QStringLiteral("EditAreaPerPerson"), this)) {
  setWindowTitle(QStringLiteral("Заполнить число людей по площади"));
  auto* form = new QFormLayout;
  form->addRow(kAreaPerPerson, FAreaPerPerson);
  SetDialogLayout(this, form);
}

std::optional<double> Tf_PeopleByArea::Ask() {
  FAreaPerPerson->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return FResult;
}

void Tf_PeopleByArea::accept() {
  const auto values = ReadAllowedFields(
      {{NumberField(FAreaPerPerson, kAreaPerPerson, TEmptyField::Refused), [](double m2) { return m2 > 0; }}},
      FPrompts);
  if (!values) return;
  FResult = (*values)[0];
  QDialog::accept();
}

}  // namespace qx
