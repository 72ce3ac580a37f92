#include "app/NumberFields.h"

#include <QLineEdit>
#include <QLocale>

#include "app/UserPrompts.h"
#include "common/FloatUtils.h"

namespace qx {

QString NumberFieldText(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

std::optional<std::vector<double>> ReadNumberFields(const std::vector<TNumberField>& fields,
                                                    IUserPrompts& prompts) {
  std::vector<double> values;
  for (const TNumberField& field : fields) {
    try {
      values.push_back(TextToFloat(field.edit->text()));
    } catch (const EConvertError&) {
      QString label = field.label;
      if (label.endsWith(u':')) label.chop(1);
      prompts.Inform(QStringLiteral("В поле \"%1\" должно быть число, а введено \"%2\".")
                         .arg(label, field.edit->text()));
      field.edit->setFocus();
      field.edit->selectAll();
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace qx
