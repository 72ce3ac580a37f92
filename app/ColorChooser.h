#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

#include "settings/Color.h"

namespace qx {

// A drop-down of named colours, each shown with its swatch and name: the standard and extended
// colours, on request the system colours, and a custom colour. Choosing "Другой цвет..." opens a
// colour dialog; a colour that has no name is shown as its own entry.
class TColorChooser : public QComboBox {
  Q_OBJECT

 public:
  TColorChooser(bool withSystemColors, QWidget* parent);

  TColor Color() const;
  // Selects the entry of that colour, adding a custom entry when it has no name.
  void SetColor(TColor color);

  // How the custom colour is chosen; tests replace it. Nothing on cancel.
  using TPicker = std::function<std::optional<TColor>(TColor current, QWidget* parent)>;
  void SetPicker(TPicker picker) { FPicker = std::move(picker); }

 private:
  void AddColor(TColor color, const QString& name);
  void EntryActivated(int index);

  TPicker FPicker;
  int FCustomIndex = -1;  // the entry that opens the colour dialog
  TColor FLastColor = 0;
};

}  // namespace qx
