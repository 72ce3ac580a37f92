#pragma once

#include <QDialog>
#include <QLineEdit>
#include <optional>

namespace qx {

// A field that captures one key combination (a key with Shift, Ctrl and Alt) in the stored form
// of the settings file; 0 is no shortcut. Keys without a stored form and the modifier keys alone
// are ignored; Tab still moves the focus.
class THotKeyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit THotKeyEdit(QWidget* parent);

  int HotKey() const { return FHotKey; }
  void SetHotKey(int stored);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int FHotKey = 0;
};

// "Изменить гор. кл.": captures a new shortcut for one command.
class TfrmShortcutChange : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmShortcutChange(QWidget* parent);

  // Shows the dialog modally with `current` in the field; the chosen combination (0 for none)
  // when accepted, nothing when cancelled.
  std::optional<int> Execute(int current);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  THotKeyEdit* HotKey;
};

}  // namespace qx
