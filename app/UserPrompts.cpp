#include "app/UserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

#include "app/DrawingImportDialog.h"
#include "app/FloorNameDialog.h"

namespace qx {

QWidget* TWidgetPrompts::Owner() const {
  // While a calculation runs the main window is disabled, and so would be every dialog it
  // owns: the question then belongs to the window the user works in.
  if (!parent_ || parent_->isEnabled()) return parent_;
  QWidget* active = QApplication::activeWindow();
  return active && active->isEnabled() ? active : nullptr;
}

QMessageBox::StandardButton TWidgetPrompts::Ask(const QString& caption, const QString& text,
                                                QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons) {
  // The texts keep their Windows line breaks; the widgets want plain ones.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon, caption, shown, buttons, Owner());
  return QMessageBox::StandardButton(box.exec());
}

int TWidgetPrompts::Choose(const QString& caption, const QString& text, QMessageBox::Icon icon,
                           const QStringList& choices) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon, caption, shown, QMessageBox::NoButton, Owner());
  QList<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::ActionRole;
    buttons << box.addButton(choices[i], i == choices.size() - 1 ? QMessageBox::RejectRole : role);
  }
  if (buttons.isEmpty()) return -1;
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
  box.setEscapeButton(buttons.constLast());
  box.exec();
  const qsizetype chosen = buttons.indexOf(box.clickedButton());
  return chosen >= 0 ? int(chosen) : int(buttons.size() - 1);
}

void TWidgetPrompts::Inform(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox::information(Owner(), QStringLiteral("Qalvex"), shown);
}

QString TWidgetPrompts::OpenFileName(const QString& filter) {
  return QFileDialog::getOpenFileName(Owner(), QString(), QString(), filter);
}

QString TWidgetPrompts::SaveFileName(const QString& filter, const QString& defaultSuffix) {
  QFileDialog dialog(Owner(), QString(), QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> TWidgetPrompts::EditFloorName(int floorIndex, const QString& name) {
  TfrmEtagParam dialog(Owner());
  return dialog.Edit(floorIndex, name);
}

std::optional<TDrawingImport> TWidgetPrompts::ChooseDrawingImport(const TDrawingFile& file) {
  TDrawingImportDialog dialog(Owner(), file);
  return dialog.Choose();
}

}  // namespace qx
