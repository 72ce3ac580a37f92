#pragma once

#include <QString>
#include <optional>
#include <vector>

class QLineEdit;

namespace qx {

class IUserPrompts;

// A number field of a dialog with the label the user sees beside it.
struct TNumberField {
  QString label;
  QLineEdit* edit;
};

// The general decimal form of a value in the user's locale, as the number fields show it.
QString NumberFieldText(double value);

// Reads every field, "." and "," both as the decimal separator and an empty field as 0. At the
// first text that is no number (a unit, a blank inside, two separators) it names the field,
// puts the focus there and gives nothing, so the dialog stays open and nothing is written.
std::optional<std::vector<double>> ReadNumberFields(const std::vector<TNumberField>& fields,
                                                    IUserPrompts& prompts);

}  // namespace qx
