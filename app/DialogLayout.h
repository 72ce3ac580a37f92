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

// A control shown only at times keeps its room while hidden, so that nothing under it moves
// when it comes and goes.
inline void KeepRoomWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

// Room for the whole caption in the title bar: its text plus the window's icon and buttons.
inline int CaptionWidth(const QWidget& window) {
  constexpr int kTitleBarExtras = 160;
  return window.fontMetrics().horizontalAdvance(window.windowTitle()) * 6 / 5 + kTitleBarExtras;
}

inline QLineEdit* NamedEdit(QDialog* dialog, const char* name) {
  auto* edit = new QLineEdit(dialog);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace qx
