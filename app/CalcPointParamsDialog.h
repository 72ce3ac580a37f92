#pragma once

#include <QDialog>

class QLineEdit;

namespace qx {

class IUserPrompts;
class TCalcPoint;
class TGraphicQX;

// "Параметры расчетной точки": made for one edit and destroyed after it.
class Tf_CalcPointParams : public QDialog {
  Q_OBJECT

 public:
  // Shows the dialog with its top-left corner at the screen point; on "Принять" the plan gets
  // the typed name and height. True when accepted.
  static bool Edit(TCalcPoint& ACalcPoint, QPoint AMousePos, TGraphicQX& plan, IUserPrompts& prompts,
                   QWidget* parent);

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Tf_CalcPointParams(QWidget* parent, IUserPrompts& prompts, const TGraphicQX& plan, const TCalcPoint& point);

  IUserPrompts& FPrompts;
  const TGraphicQX& FPlan;
  const TCalcPoint& FPoint;
  QLineEdit* edName;
  QLineEdit* edHr;
};

}  // namespace qx
