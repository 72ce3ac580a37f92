#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace qx {

// How the text of a parameters field becomes a number.
enum class TFieldKind {
  // Free text with a list: read through NormalizeNumberText, so a word or a unit typed in
  // reads as 0, while a broken number such as "1e" does not convert.
  Text,
  // Number field: must hold a number; empty does not convert.
  Number,
};

// One field of the parameters dialog that yields a number.
struct TParamField {
  QLineEdit* Edit = nullptr;   // holds the text (the line edit of a list field)
  QWidget* Control = nullptr;  // what the user sees and what takes the focus
  TFieldKind Kind = TFieldKind::Number;
  QString Caption;  // the field's label as plain text, for messages

  // The number the field gives; nothing when its text does not convert.
  std::optional<double> Value() const;
  // The number, or the conversion error naming the text.
  double ValueOrThrow() const;
  // What to tell the user when Value() gives nothing.
  QString ProblemText() const;
};

// A number field: keystrokes limited to what a number may contain.
QLineEdit* NewNumberEdit(const QString& objectName, QWidget* parent);

}  // namespace qx
