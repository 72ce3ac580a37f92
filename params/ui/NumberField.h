#pragma once

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace qx {

class IUserPrompts;

// How the text of a number field becomes a number.
enum class TFieldKind {
  // Free text with a list: read through NormalizeNumberText, so a word or a unit typed in
  // reads as 0, while a broken number such as "1e" does not convert.
  Text,
  // Number field: must hold a number ("." and "," both as the decimal separator).
  Number,
};

// What an empty (or blank) field gives.
enum class TEmptyField {
  Refused,  // nothing: the field must be filled in
  Zero,     // 0
};

// One field of a dialog that yields a number: the one reader of the program's number fields.
struct TParamField {
  QLineEdit* Edit = nullptr;   // holds the text (the line edit of a list field)
  QWidget* Control = nullptr;  // what the user sees and what takes the focus
  TFieldKind Kind = TFieldKind::Number;
  QString Caption;  // the field's label as plain text, for messages
  TEmptyField Empty = TEmptyField::Refused;

  // The number the field gives; nothing when its text does not convert.
  std::optional<double> Value() const;
  // The number, or the conversion error naming the text.
  double ValueOrThrow() const;
  // What to tell the user when Value() gives nothing.
  QString ProblemText() const;
};

// A plain number field named after its label as the dialog shows it ("Высота, м:" names the
// field "Высота, м" in messages).
TParamField NumberField(QLineEdit* edit, const QString& label, TEmptyField empty);

// Reads every field. At the first that does not convert it tells the user which and why, puts
// the focus there with the text selected and gives nothing, so the dialog stays open and
// nothing is written.
std::optional<QList<double>> ReadNumberFields(const QList<TParamField>& fields, IUserPrompts& prompts);

// The general decimal form of a value in the user's locale, as the element dialogs show it.
QString NumberFieldText(double value);

// A number field: keystrokes limited to what a number may contain.
QLineEdit* NewNumberEdit(const QString& objectName, QWidget* parent);

}  // namespace qx
