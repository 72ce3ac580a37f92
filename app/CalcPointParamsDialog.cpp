#include "app/CalcPointParamsDialog.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/DialogLayout.h"
#include "app/UserPrompts.h"
#include "common/FloatUtils.h"
#include "plan/GraphicQX.h"

namespace qx {

namespace {
constexpr int kHeightDecimals = 2;
}

Tf_CalcPointParams::Tf_CalcPointParams(QWidget* parent, IUserPrompts& prompts, const TGraphicQX& plan,
                                       const TCalcPoint& point)
    : QDialog(parent),
      FPrompts(prompts),
      FPlan(plan),
      FPoint(point),
      edName(NamedEdit(this, "edName")),
      edHr(NamedEdit(this, "edHr")) {
  setWindowTitle(QStringLiteral("Параметры расчетной точки"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Наименование"), edName);
  form->addRow(QStringLiteral("Высота рабочей зоны, м"), edHr);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(AcceptCancelButtons(this));
  edName->setText(point.Name);
  edHr->setText(FloatToShortText(point.Hr));
  edHr->installEventFilter(this);
}

bool Tf_CalcPointParams::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edHr && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Typed characters only; moving the caret and deleting stay free.
    if ((key->text().size() == 1 && key->text()[0].isPrint()) || key->key() == Qt::Key_Backspace) {
      const QChar typed = key->key() == Qt::Key_Backspace ? kBackspace : key->text()[0];
      if (FilterFloatKey(typed, edHr->text(), kHeightDecimals, edHr->cursorPosition()).isNull()) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tf_CalcPointParams::accept() {
  auto refuse = [this](QLineEdit* field, const QString& text) {
    FPrompts.Inform(text);
    field->setFocus();
  };
  const QString name = edName->text().trimmed();
  if (name.isEmpty()) return refuse(edName, QStringLiteral("Укажите наименование расчетной точки!"));
  if (FPlan.IsCalcPointExists(&FPoint, name))
    return refuse(edName, QStringLiteral("Расчетная точка с названием \"%1\" уже существует!").arg(name));
  const QString height = edHr->text().trimmed();
  if (height.isEmpty() || TextToFloatDef(height, 0) <= 0)
    return refuse(edHr, QStringLiteral("Высота рабочей зоны должна быть больше нуля!"));
  QDialog::accept();
}

bool Tf_CalcPointParams::Edit(TCalcPoint& ACalcPoint, QPoint AMousePos, TGraphicQX& plan,
                              IUserPrompts& prompts, QWidget* parent) {
  Tf_CalcPointParams dialog(parent, prompts, plan, ACalcPoint);
  dialog.move(AMousePos);
  if (dialog.exec() != QDialog::Accepted) return false;
  plan.SetCalcPointParams(ACalcPoint, dialog.edName->text(), TextToFloat(dialog.edHr->text()));
  return true;
}

}  // namespace qx
