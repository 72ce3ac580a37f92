#pragma once

#include <QDialog>

#include "plan/ScaleLengthDialog.h"

class QLineEdit;

namespace qx {

class IUserPrompts;

// "Установка масштаба": the real length of the marked segment. Created once and reused.
class TFSetScale : public QDialog, public IScaleLengthDialog {
  Q_OBJECT

 public:
  TFSetScale(QWidget* parent, IUserPrompts& prompts);
  std::optional<QString> AskLength(const QString& currentLength) override;
  void accept() override;

 private:
  IUserPrompts& FPrompts;
  QLineEdit* EditLength;
};

}  // namespace qx
