#include "app/UserPrompts.h"

#include "app/FloorNameDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace qx {

QMessageBox::StandardButton TWidgetPrompts::Ask(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons) {
  // The texts keep their Windows line breaks; the widgets want plain ones.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon, caption, shown, buttons, parent_);
  return QMessageBox::StandardButton(box.exec());
}

void TWidgetPrompts::Inform(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox::information(parent_, QStringLiteral("Qalvex"), shown);
}

QString TWidgetPrompts::OpenFileName(const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

QString TWidgetPrompts::SaveFileName(const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(parent_, QString(), QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> TWidgetPrompts::EditFloorName(int floorIndex, const QString& name) {
  TfrmEtagParam dialog(parent_);
  return dialog.Edit(floorIndex, name);
}

}  // namespace qx
