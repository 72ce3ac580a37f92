#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

#include "drawing/DrawingImport.h"

class QWidget;

namespace qx {

// Every question, message and file dialog of the main window goes through here, so the
// widget tests answer them without modal dialogs.
class IUserPrompts {
 public:
  virtual ~IUserPrompts() = default;
  virtual QMessageBox::StandardButton Ask(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons) = 0;
  // A question answered by buttons with the texts `choices` (the first is the default, the
  // last the answer of Escape): the index of the one pressed.
  virtual int Choose(const QString& caption, const QString& text, QMessageBox::Icon icon,
                     const QStringList& choices) = 0;
  // A plain message with an OK button.
  virtual void Inform(const QString& text) = 0;
  // The chosen file, empty when cancelled. `filter` uses the Qt form "Name (*.ext)".
  virtual QString OpenFileName(const QString& filter) = 0;
  virtual QString SaveFileName(const QString& filter, const QString& defaultSuffix) = 0;
  // The floor name dialog: the typed name on acceptance, nothing on cancel.
  virtual std::optional<QString> EditFloorName(int floorIndex, const QString& name) = 0;
  // The drawing import dialog: the import made ready on acceptance, nothing on cancel.
  virtual std::optional<TDrawingImport> ChooseDrawingImport(const TDrawingFile& file) = 0;
};

// The real dialogs, parented to the main window.
class TWidgetPrompts : public IUserPrompts {
 public:
  explicit TWidgetPrompts(QWidget* parent) : parent_(parent) {}
  QMessageBox::StandardButton Ask(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                  QMessageBox::StandardButtons buttons) override;
  int Choose(const QString& caption, const QString& text, QMessageBox::Icon icon,
             const QStringList& choices) override;
  void Inform(const QString& text) override;
  QString OpenFileName(const QString& filter) override;
  QString SaveFileName(const QString& filter, const QString& defaultSuffix) override;
  std::optional<QString> EditFloorName(int floorIndex, const QString& name) override;
  std::optional<TDrawingImport> ChooseDrawingImport(const TDrawingFile& file) override;

 private:
  QWidget* Owner() const;

  QWidget* parent_;
};

}  // namespace qx
