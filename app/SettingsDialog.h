#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "settings/FontSpec.h"

class QCheckBox;
class QListWidget;
class QMenuBar;
class QSpinBox;
class QTabWidget;

namespace qx {

class TColorChooser;
class TGlobalState;
class TShortcutEditor;

// "Параметры программы": colours, fonts and sizes of the plan, the mouse wheel, and the
// shortcuts of the main menu. Created once; each time it is shown it is filled afresh from the
// settings store and the menu, so what a cancelled visit changed is gone. "Принять" writes
// everything to the settings file at once.
class Tf_settings : public QDialog {
  Q_OBJECT

 public:
  // Applies the stored shortcuts to `mainMenu` at once. `inform` shows a message to the user.
  Tf_settings(TGlobalState& state, const QMenuBar& mainMenu, std::function<void(const QString&)> inform,
              QWidget* parent);
  ~Tf_settings() override;

  // How a font is chosen; tests replace it. Nothing on cancel.
  using TFontPicker = std::function<std::optional<TFontSpec>(const TFontSpec& initial, QWidget* parent)>;
  void SetFontPicker(TFontPicker picker) { FFontPicker = std::move(picker); }

  TShortcutEditor& ShortcutEditor() const { return *FShortcutEditor; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateViewPage();
  QWidget* CreateControlPage();
  void FillFromStore();
  // A font box asks for a font when checked; the colour beside it is the font's colour and can
  // be chosen while the box is checked.
  void ConnectFontChoice(QCheckBox* box, TColorChooser* color, TFontSpec& font);
  static void ShowFontColor(const QCheckBox* box, TColorChooser* color, const TFontSpec& font);
  // The font a box stands for, in the colour chosen beside it; none when unchecked.
  static std::optional<TFontSpec> ChosenFont(const QCheckBox* box, const TColorChooser* color,
                                             TFontSpec font);
  void ApplyToStore();

  TGlobalState& FState;
  const QMenuBar& FMainMenu;
  std::function<void(const QString&)> FInform;
  TFontPicker FFontPicker;
  // What the font dialogs hold: the stored font once there is one, else their own start.
  TFontSpec FRoomNameFont;
  TFontSpec FCalcPointFont;

  QTabWidget* FPages = nullptr;
  TColorChooser* CBBkgColor = nullptr;
  QCheckBox* CBResampling = nullptr;
  QCheckBox* CBVisibleRoomName = nullptr;
  QCheckBox* CBNameFont = nullptr;
  TColorChooser* CBNameFontColor = nullptr;  // the colour of the chosen font
  TColorChooser* CBRoomColor = nullptr;
  QSpinBox* SERoomColorTransp = nullptr;
  QSpinBox* seCalcPointSize = nullptr;
  TColorChooser* cbCalcPointColor = nullptr;
  QCheckBox* chkCalcPointFont = nullptr;
  TColorChooser* cbCalcPointFontColor = nullptr;
  TColorChooser* CBDoorColor3 = nullptr;
  QSpinBox* SEDoorColorTransp = nullptr;
  TColorChooser* CBDoorColor2 = nullptr;
  TColorChooser* CBDoorColor1 = nullptr;
  TColorChooser* CBWindowColor = nullptr;
  QCheckBox* ChBxInvertMouseWheel = nullptr;
  QCheckBox* CBZoomToMouse = nullptr;
  QListWidget* List = nullptr;
  std::unique_ptr<TShortcutEditor> FShortcutEditor;
};

}  // namespace qx
