#pragma once

#include <QString>
#include <optional>

namespace qx {

// Asks the user for the real length of the marked scale segment. The program shows its
// dialog; tests answer directly.
class IScaleLengthDialog {
 public:
  virtual ~IScaleLengthDialog() = default;
  // Shows currentLength as the field's text; the typed text on acceptance, nothing on cancel.
  virtual std::optional<QString> AskLength(const QString& currentLength) = 0;
};

}  // namespace qx
