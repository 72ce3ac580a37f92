#pragma once

// Prompts that show nothing, for the benchmarks of the program window: every question gets the
// same answer, every file dialog is cancelled.

#include "app/UserPrompts.h"

namespace qx::test {

class SilentPrompts : public IUserPrompts {
 public:
  explicit SilentPrompts(QMessageBox::StandardButton answer) : FAnswer(answer) {}
  QMessageBox::StandardButton Ask(const QString&, const QString&, QMessageBox::Icon,
                                  QMessageBox::StandardButtons) override {
    return FAnswer;
  }
  // A choice gets its last answer, the one of Escape, as a dialog closed without choosing.
  int Choose(const QString&, const QString&, QMessageBox::Icon, const QStringList& choices) override {
    return int(choices.size()) - 1;
  }
  void Inform(const QString&) override {}
  QString OpenFileName(const QString&) override { return {}; }
  QString SaveFileName(const QString&, const QString&) override { return {}; }
  std::optional<QString> EditFloorName(int, const QString&) override { return std::nullopt; }
  std::optional<TDrawingImport> ChooseDrawingImport(const TDrawingFile&) override { return std::nullopt; }

 private:
  QMessageBox::StandardButton FAnswer;
};

}  // namespace qx::test
