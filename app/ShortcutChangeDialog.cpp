#include "app/ShortcutChangeDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/StoredShortcut.h"

namespace qx {

// ---- THotKeyEdit ----

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  SetHotKey(0);
}

void THotKeyEdit::SetHotKey(int stored) {
  const QKeyCombination key = StoredToShortcut(stored);
  FHotKey = key.key() == Qt::Key_unknown ? 0 : stored;
  setText(FHotKey == 0 ? QStringLiteral("Нет") : QKeySequence(key).toString(QKeySequence::NativeText));
}

bool THotKeyEdit::event(QEvent* event) {
  // Every key of a combination belongs to the field, so Esc or Return do not end the dialog.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
      return;
    default:
      break;
  }
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
  const int stored = ShortcutToStored(QKeyCombination(mods, Qt::Key(key)));
  if (stored != 0) SetHotKey(stored);
}

// ---- TfrmShortcutChange ----

TfrmShortcutChange::TfrmShortcutChange(QWidget* parent) : QDialog(parent), HotKey(new THotKeyEdit(this)) {
  setObjectName(QStringLiteral("frmShortcutChange"));
  setWindowTitle(QStringLiteral("Изменить гор. кл."));
  HotKey->setObjectName(QStringLiteral("HotKey"));

  auto* group = new QGroupBox(QStringLiteral(" Назанчить сочетание "), this);
  auto* groupLayout = new QHBoxLayout(group);
  groupLayout->addWidget(HotKey, 1);
  auto* none = new QPushButton(QStringLiteral("Нет"), group);
  none->setObjectName(QStringLiteral("btnNone"));
  none->setAutoDefault(false);
  groupLayout->addWidget(none);
  connect(none, &QPushButton::clicked, this, [this] {
    HotKey->SetHotKey(0);
    HotKey->setFocus();
  });

  auto* accept = new QPushButton(QStringLiteral("Принять"), this);
  accept->setObjectName(QStringLiteral("btnAccept"));
  accept->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Отменить"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

std::optional<int> TfrmShortcutChange::Execute(int current) {
  HotKey->SetHotKey(current);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return HotKey->HotKey();
}

void TfrmShortcutChange::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  HotKey->setFocus();
}

}  // namespace qx
