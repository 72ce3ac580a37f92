#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace qx {

// The buttons every element dialog ends with: "Принять" (default) and "Отменить".
inline QDialogButtonBox* AcceptCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* accept = buttons->addButton(QStringLiteral("Принять"), QDialogButtonBox::AcceptRole);
  accept->setObjectName(QStringLiteral("btnAccept"));
  buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  accept->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

inline QLineEdit* NamedEdit(QDialog* dialog, const char* name) {
  auto* edit = new QLineEdit(dialog);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace qx
