/*
 * Reads evacuation numbers from edit fields and checks each against its own rule.
 * ReadAllowedFields is the common reader: it gives all the values or, at the first bad field,
 * tells the user and gives nothing. TRoomEvacFields builds on it for one room: Fill puts the
 * room's data into the group and Read turns the group back into an edit, leaving the room itself
 * alone.
 */
#include "app/EvacFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

#include "app/UserPrompts.h"
#include "plan/EvacData.h"
#include "plan/GraphicRoom.h"

namespace qx {

namespace {

const QString kPeople = QStringLiteral("Число людей:");
const QString kPathWidth = QStringLiteral("Ширина пути, м (0 — авто):");
const QString kFlightLength = QStringLiteral("Длина марша на этаж, м (0 — авто):");

}  // namespace

// 2.5 fails the first test and NaN is not equal to itself. Infinity passes the first test but
// fails the second, so the cast is reached only by a whole number in range.
bool IsAllowedPeopleValue(double value) {
  // A whole number first: a fraction, an infinity or NaN never becomes an integer here.
  return std::trunc(value) == value && std::abs(value) <= kMaxRoomPeople && IsAllowedPeople((long long)value);
}

// Values come in the order of `fields`, and callers pick them by position. Checking stops at the
// first refusal, so the user gets one message at a time.
std::optional<QList<double>> ReadAllowedFields(const QList<TAllowedField>& fields, IUserPrompts& prompts) {
  QList<double> values;
  for (const TAllowedField& allowed : fields) {
    const TParamField& field = allowed.Field;
    const std::optional<double> value = field.Value();
    if (!value || !allowed.Allowed(*value)) {
      // A field that gave no number explains itself; a number outside the rule is quoted as typed.
      prompts.Inform(value ? QStringLiteral("Недопустимое значение поля \"%1\": \"%2\"")
                                 .arg(field.Caption, field.Edit->text().trimmed())
                           : field.ProblemText());
      // Control and Edit may be different widgets, as with an editable combo box: one takes the
      // focus, the other has the text to select.
      field.Control->setFocus();
      field.Edit->selectAll();
      return std::nullopt;
    }
    values.append(*value);
  }
  return values;
}

TRoomEvacFields::TRoomEvacFields(QWidget* parent)
    : QGroupBox(QStringLiteral("Эвакуация"), parent),
      FPeople(NewNumberEdit(QStringLiteral("EditPeople"), this)),
      FStair(new QCheckBox(QStringLiteral("Лестничная клетка"), this)),
      FPathWidth(NewNumberEdit(QStringLiteral("EditPathWidth"), this)),
      FFlightLength(NewNumberEdit(QStringLiteral("EditFlightLength"), this)) {
  setObjectName(QStringLiteral("EvacGroup"));
  FStair->setObjectName(QStringLiteral("CBStair"));
  auto* form = new QFormLayout(this);
  form->addRow(kPeople, FPeople);
  form->addRow(FStair);
  form->addRow(kPathWidth, FPathWidth);
  form->addRow(kFlightLength, FFlightLength);
}

void TRoomEvacFields::Fill(const TGraphicRoom& room) {
  FPeople->setText(QString::number(room.People));
  // The box knows two states: ekStair is checked, any other kind is unchecked, and Read gives
  // ekRoom for unchecked.
  FStair->setChecked(room.EvacKind == ekStair);
  FPathWidth->setText(NumberFieldText(room.PathWidth));
  FFlightLength->setText(NumberFieldText(room.FlightLength));
}

std::optional<TRoomEvacEdit> TRoomEvacFields::Read(IUserPrompts& prompts) const {
  // An empty field reads as 0, as the dialog's other fields do.
  const auto field = [](QLineEdit* edit, const QString& label, std::function<bool(double)> allowed) {
    // For the two lengths a cleared field thus means the same as the 0 of their captions, "авто".
    return TAllowedField{NumberField(edit, label, TEmptyField::Zero), std::move(allowed)};
  };
  const auto values = ReadAllowedFields(
      {field(FPeople, kPeople, IsAllowedPeopleValue), field(FPathWidth, kPathWidth, IsAllowedEvacLength),
       field(FFlightLength, kFlightLength, IsAllowedEvacLength)},
      prompts);
  if (!values) return std::nullopt;
  // The positions follow the list above: people, width, flight length. The cast drops no fraction,
  // since IsAllowedPeopleValue lets only whole numbers through.
  return TRoomEvacEdit{.People = int((*values)[0]),
                       .EvacKind = FStair->isChecked() ? ekStair : ekRoom,
                       .PathWidth = (*values)[1],
                       .FlightLength = (*values)[2]};
}

}  // namespace qx
