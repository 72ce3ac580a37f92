#include "app/FloorNameDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qx {

TfrmEtagParam::TfrmEtagParam(QWidget* parent) : QDialog(parent), FedtName(new QLineEdit(this)) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(230.0 / 255.0);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Название:"), FedtName);
  FedtName->setMinimumWidth(240);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* accept = buttons->addButton(QStringLiteral("Принять"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole);
  accept->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* ctrlEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
  connect(ctrlEnter, &QShortcut::activated, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

std::optional<QString> TfrmEtagParam::Edit(int AFloorIndex, const QString& name) {
  setWindowTitle(QStringLiteral("Этаж № %1").arg(AFloorIndex + 1));
  FedtName->setText(name);
  FedtName->selectAll();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return FedtName->text();
}

}  // namespace qx
