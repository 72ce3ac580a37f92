#include "app/DrawingImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogLayout.h"
#include "common/FloatUtils.h"
#include "plan/PlanData.h"

namespace qx {

namespace {

constexpr QSize kPreviewSize(640, 460);

const TDrawingUnit kUnits[] = {TDrawingUnit::Millimetre, TDrawingUnit::Centimetre, TDrawingUnit::Metre};

QString UnitCaption(TDrawingUnit unit) {
  switch (unit) {
    case TDrawingUnit::Millimetre:
      return QStringLiteral("миллиметры");
    case TDrawingUnit::Centimetre:
      return QStringLiteral("сантиметры");
    case TDrawingUnit::Decimetre:
      return QStringLiteral("дециметры");
    case TDrawingUnit::Metre:
      return QStringLiteral("метры");
    case TDrawingUnit::Inch:
      return QStringLiteral("дюймы");
    case TDrawingUnit::Foot:
      return QStringLiteral("футы");
  }
  return {};
}

}  // namespace

TDrawingImportDialog::TDrawingImportDialog(QWidget* parent, const TDrawingFile& file)
    : QDialog(parent), FFile(file) {
  setWindowTitle(QStringLiteral("Импорт чертежа: ") + QFileInfo(file.FileName()).fileName());
  FPreview = new QLabel(this);
  FPreview->setObjectName(QStringLiteral("preview"));
  FPreview->setFixedSize(kPreviewSize);
  FPreview->setAlignment(Qt::AlignCenter);
  FPreview->setFrameShape(QFrame::StyledPanel);
  FSummary = new QLabel(this);
  FSummary->setObjectName(QStringLiteral("summary"));
  FSummary->setWordWrap(true);

  auto* form = new QFormLayout;
  const TVectorDrawing& drawing = file.Vector();
  if (file.IsPdf()) {
    FPage = new QSpinBox(this);
    FPage->setObjectName(QStringLiteral("page"));
    FPage->setRange(1, file.PageCount());
    form->addRow(QStringLiteral("Страница:"), FPage);
    FScale = NamedEdit(this, "scale");
    FScale->setText(QStringLiteral("1:100"));
    form->addRow(QStringLiteral("Масштаб чертежа:"), FScale);
    connect(FPage, &QSpinBox::valueChanged, this, &TDrawingImportDialog::Update);
    connect(FScale, &QLineEdit::textChanged, this, &TDrawingImportDialog::Update);
  } else {
    FLayers = new QListWidget(this);
    FLayers->setObjectName(QStringLiteral("layers"));
    for (const QString& name : drawing.Layers) {
      auto* item = new QListWidgetItem(name, FLayers);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
    form->addRow(QStringLiteral("Слои:"), FLayers);
    FUnits = new QComboBox(this);
    FUnits->setObjectName(QStringLiteral("units"));
    if (drawing.HeaderUnit) {
      FUnits->addItem(UnitCaption(*drawing.HeaderUnit) + QStringLiteral(" (указаны в чертеже)"));
      FUnits->setEnabled(false);
    } else {
      for (const TDrawingUnit unit : kUnits) FUnits->addItem(UnitCaption(unit));
    }
    form->addRow(QStringLiteral("Единицы:"), FUnits);
    FRoomsFromLayer = new QCheckBox(QStringLiteral("Помещения из слоя"), this);
    FRoomsFromLayer->setObjectName(QStringLiteral("roomsFromLayer"));
    FRoomsLayer = new QComboBox(this);
    FRoomsLayer->setObjectName(QStringLiteral("roomsLayer"));
    FRoomsLayer->addItems(drawing.Layers);
    FTextLayer = new QComboBox(this);
    FTextLayer->setObjectName(QStringLiteral("textLayer"));
    FTextLayer->addItem(QStringLiteral("тот же слой"));
    FTextLayer->addItems(drawing.Layers);
    form->addRow(FRoomsFromLayer, FRoomsLayer);
    form->addRow(QStringLiteral("Названия помещений из слоя:"), FTextLayer);
    connect(FLayers, &QListWidget::itemChanged, this, &TDrawingImportDialog::Update);
    connect(FUnits, &QComboBox::currentIndexChanged, this, &TDrawingImportDialog::Update);
    connect(FRoomsFromLayer, &QCheckBox::toggled, this, &TDrawingImportDialog::Update);
    connect(FRoomsLayer, &QComboBox::currentIndexChanged, this, &TDrawingImportDialog::Update);
    connect(FTextLayer, &QComboBox::currentIndexChanged, this, &TDrawingImportDialog::Update);
  }
  auto* side = new QVBoxLayout;
  side->addLayout(form);
  side->addWidget(FSummary);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(FPreview);
  top->addLayout(side);
  QDialogButtonBox* buttons = AcceptCancelButtons(this);
  FAccept = buttons->findChild<QPushButton*>(QStringLiteral("btnAccept"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  Update();
}

TDrawingImportOptions TDrawingImportDialog::Options() const {
  TDrawingImportOptions options;
  if (FPage) {
    options.Page = FPage->value();
    options.ScaleDenominator = ParseDrawingScale(FScale->text());
    return options;
  }
  if (FUnits->isEnabled()) options.Unit = kUnits[std::max(0, FUnits->currentIndex())];
  bool all = true;
  for (int i = 0; i < FLayers->count(); ++i) {
    if (FLayers->item(i)->checkState() == Qt::Checked)
      options.Layers << FLayers->item(i)->text();
    else
      all = false;
  }
  if (all) options.Layers.clear();  // every layer, also those without lines
  if (FRoomsFromLayer->isChecked()) {
    options.RoomsLayer = FRoomsLayer->currentText();
    if (FTextLayer->currentIndex() > 0) options.TextLayer = FTextLayer->currentText();
  }
  return options;
}

void TDrawingImportDialog::Update() {
  if (FRoomsLayer) FRoomsLayer->setEnabled(FRoomsFromLayer->isChecked());
  if (FTextLayer) FTextLayer->setEnabled(FRoomsFromLayer->isChecked());
  const auto refuse = [&](const QString& reason) {
    FImport.reset();
    FPreview->setPixmap(QPixmap());
    FPreview->setText(reason);
    FSummary->clear();
    FAccept->setEnabled(false);
  };
  bool anyLayer = !FLayers;
  for (int i = 0; FLayers && i < FLayers->count(); ++i)
    anyLayer = anyLayer || FLayers->item(i)->checkState() == Qt::Checked;
  if (!anyLayer) return refuse(QStringLiteral("Не выбран ни один слой."));
  try {
    FImport = PrepareDrawingImport(FFile, Options(), QSize(TPlanData::kScenWidth, TPlanData::kScenHeight));
  } catch (const EDrawingError& error) {
    return refuse(error.message());
  }
  FPreview->setPixmap(QPixmap::fromImage(
      FImport->Picture.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  const QSizeF metres = FImport->Placement.SizeMetres();
  QStringList lines{
      QStringLiteral("Масштаб: %1 м/пикс").arg(FloatToShortText(FImport->Placement.MetresPerPixel)),
      QStringLiteral("Размер: %1 × %2 м")
          .arg(FloatToShortText(std::round(metres.width() * 100) / 100),
               FloatToShortText(std::round(metres.height() * 100) / 100))};
  if (FRoomsFromLayer && FRoomsFromLayer->isChecked())
    lines << QStringLiteral("Помещений: %1").arg(FImport->Floor.Rooms.size());
  const QString notes = FImport->Notes();
  if (!notes.isEmpty()) lines << notes;
  FSummary->setText(lines.join('\n'));
  FAccept->setEnabled(true);
}

std::optional<TDrawingImport> TDrawingImportDialog::Choose() {
  if (exec() != QDialog::Accepted || !FImport) return std::nullopt;
  return FImport;
}

}  // namespace qx
