#include "params/ui/NumberField.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/FloatUtils.h"

namespace qx {

namespace {

QString ConvertedText(const TParamField& field) {
  const QString text = field.Edit->text();
  // Blanks around a number are no unit: "0.95 " must not read as 0 while the completeness
  // check, which trims, lets it pass.
  return field.Kind == TFieldKind::Text ? NormalizeNumberText(text.trimmed()) : text;
}

}  // namespace

std::optional<double> TParamField::Value() const {
  const QString text = ConvertedText(*this);
  // TextToFloat reads an empty text as 0; a number field must hold something.
  if (text.trimmed().isEmpty() || !IsFloatText(text)) return std::nullopt;
  return TextToFloat(text);
}

double TParamField::ValueOrThrow() const {
  if (const std::optional<double> value = Value()) return *value;
  throw EConvertError(ConvertedText(*this));
}

QString TParamField::ProblemText() const {
  const QString text = Edit->text();
  if (text.trimmed().isEmpty()) return QStringLiteral("Не заполнено поле \"%1\"").arg(Caption);
  return QStringLiteral("Поле \"%1\" содержит не число: \"%2\"").arg(Caption, text);
}

QLineEdit* NewNumberEdit(const QString& objectName, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  static const QRegularExpression kNumberChars(QStringLiteral("[+-]?[0-9]*[.,]?[0-9]*([eE][+-]?[0-9]*)?"));
  edit->setValidator(new QRegularExpressionValidator(kNumberChars, edit));
  return edit;
}

}  // namespace qx
