#include "params/ui/NumberField.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

#include "app/UserPrompts.h"
#include "common/FloatUtils.h"

namespace qx {

namespace {

QString ConvertedText(const TParamField& field) {
  const QString text = field.Edit->text();
  // Blanks around a number are no unit: "0.95 " must not read as 0 while the completeness
  // check, which trims, lets it pass.
  return field.Kind == TFieldKind::Text ? NormalizeNumberText(text.trimmed()) : text;
}

bool IsBlank(const TParamField& field) { return field.Edit->text().trimmed().isEmpty(); }

}  // namespace

std::optional<double> TParamField::Value() const {
  if (IsBlank(*this)) {
    if (Empty == TEmptyField::Zero) return 0.0;
    return std::nullopt;
  }
  const QString text = ConvertedText(*this);
  if (!IsFloatText(text)) return std::nullopt;
  return TextToFloat(text);
}

double TParamField::ValueOrThrow() const {
  if (const std::optional<double> value = Value()) return *value;
  throw EConvertError(ConvertedText(*this));
}

QString TParamField::ProblemText() const {
  if (IsBlank(*this)) return QStringLiteral("Не заполнено поле \"%1\"").arg(Caption);
  return QStringLiteral("Поле \"%1\" содержит не число: \"%2\"").arg(Caption, Edit->text());
}

TParamField NumberField(QLineEdit* edit, const QString& label, TEmptyField empty) {
  QString caption = label.trimmed();
  if (caption.endsWith(u':')) caption.chop(1);
  return {edit, edit, TFieldKind::Number, caption.trimmed(), empty};
}

std::optional<QList<double>> ReadNumberFields(const QList<TParamField>& fields, IUserPrompts& prompts) {
  QList<double> values;
  for (const TParamField& field : fields) {
    const std::optional<double> value = field.Value();
    if (!value) {
      prompts.Inform(field.ProblemText());
      field.Control->setFocus();
      field.Edit->selectAll();
      return std::nullopt;
    }
    values.append(*value);
  }
  return values;
}

QString NumberFieldText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

QLineEdit* NewNumberEdit(const QString& objectName, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  static const QRegularExpression kNumberChars(QStringLiteral("[+-]?[0-9]*[.,]?[0-9]*([eE][+-]?[0-9]*)?"));
  edit->setValidator(new QRegularExpressionValidator(kNumberChars, edit));
  return edit;
}

}  // namespace qx
