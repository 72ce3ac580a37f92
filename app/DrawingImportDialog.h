#pragma once

#include <QDialog>
#include <optional>

#include "drawing/DrawingImport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace qx {

// "Импорт чертежа": the drawing's preview, its layers with check boxes, the units, the page and
// scale of a PDF, the rooms layer and the layer of their names, the scale chosen and the size
// in metres. Every change draws the preview again; "Принять" is open only while the choice
// gives a picture.
class TDrawingImportDialog : public QDialog {
  Q_OBJECT

 public:
  TDrawingImportDialog(QWidget* parent, const TDrawingFile& file);
  // The import made ready on acceptance, nothing on cancel.
  std::optional<TDrawingImport> Choose();

 private:
  TDrawingImportOptions Options() const;
  void Update();

  const TDrawingFile& FFile;
  std::optional<TDrawingImport> FImport;
  QLabel* FPreview;
  QLabel* FSummary;
  QListWidget* FLayers = nullptr;
  QComboBox* FUnits = nullptr;
  QSpinBox* FPage = nullptr;
  QLineEdit* FScale = nullptr;
  QCheckBox* FRoomsFromLayer = nullptr;
  QComboBox* FRoomsLayer = nullptr;
  QComboBox* FTextLayer = nullptr;
  QPushButton* FAccept;
};

}  // namespace qx
