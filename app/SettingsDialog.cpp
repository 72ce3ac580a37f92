#include "app/SettingsDialog.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ColorChooser.h"
#include "app/ShortcutEditor.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

const QString kShortcutSection = QString::fromLatin1(kSectionShortcuts);
// The text colour the font dialogs start with: the desktop's window text.
constexpr TColor kWindowText = SystemColor(8);

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The byte for the percentage shown. A percentage left as it was keeps the stored byte: not every
// byte has a percentage of its own (100 shows as 39 %, which would come back as 99).
std::uint8_t TranspFromPercent(int percent, std::uint8_t stored) {
  return percent == TranspToPercent(stored) ? stored : PercentToTransp(percent);
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(low, high);
  return spin;
}

}  // namespace

Tf_settings::Tf_settings(TGlobalState& state, const QMenuBar& mainMenu,
                         std::function<void(const QString&)> inform, QWidget* parent)
    : QDialog(parent),
      FState(state),
      FMainMenu(mainMenu),
      FInform(std::move(inform)),
      FFontPicker([](const TFontSpec& initial, QWidget* owner) -> std::optional<TFontSpec> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, ToQFont(initial), owner);
        if (!ok) return std::nullopt;
        return FontSpecFromQFont(font, initial.Color);
      }),
      FRoomNameFont{QStringLiteral("MS Sans Serif"), kWindowText, 8, {}},
      FCalcPointFont{QStringLiteral("Tahoma"), kWindowText, 8, {}} {
  setObjectName(QStringLiteral("f_settings"));
  setWindowTitle(QStringLiteral("Параметры программы"));
  FPages = new QTabWidget(this);
  FPages->addTab(CreateViewPage(), QStringLiteral("Внешний вид"));
  FPages->addTab(CreateControlPage(), QStringLiteral("Управление"));

  auto* accept = Named(new QPushButton(QStringLiteral("Принять"), this), "btnAccept");
  accept->setDefault(true);
  auto* cancel = Named(new QPushButton(QStringLiteral("Отменить"), this), "btnCancel");
  connect(accept, &QPushButton::clicked, this, &Tf_settings::accept);
  connect(cancel, &QPushButton::clicked, this, &Tf_settings::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPages, 1);
  layout->addLayout(buttons);

  FShortcutEditor = std::make_unique<TShortcutEditor>(List, FInform);
  TShortcutEditor::LoadShortCuts(FMainMenu, FState.IniFileName(), kShortcutSection);
  FShortcutEditor->Execute(FMainMenu, FState.IniFileName(), kShortcutSection);
  FPages->setCurrentIndex(0);
}

Tf_settings::~Tf_settings() = default;

QWidget* Tf_settings::CreateViewPage() {
  auto* page = new QWidget(this);

  auto* common = new QGroupBox(QStringLiteral(" Общие "), page);
  CBBkgColor = Named(new TColorChooser(false, common), "CBBkgColor");
  CBResampling = Named(new QCheckBox(QStringLiteral("Сглаживание"), common), "CBResampling");
  auto* commonLayout = new QGridLayout(common);
  commonLayout->addWidget(new QLabel(QStringLiteral("Цвет фона"), common), 0, 0);
  commonLayout->addWidget(CBBkgColor, 0, 1);
  commonLayout->addWidget(CBResampling, 1, 0, 1, 2);
  commonLayout->setColumnStretch(2, 1);

  auto* rooms = new QGroupBox(QStringLiteral(" Параметры помещений "), page);
  CBVisibleRoomName =
      Named(new QCheckBox(QStringLiteral("Отображать наименования помещений"), rooms), "CBVisibleRoomName");
  CBNameFont =
      Named(new QCheckBox(QStringLiteral("Изменить шрифт наименования помещений"), rooms), "CBNameFont");
  CBNameFontColor = Named(new TColorChooser(true, rooms), "CBNameFontColor");
  CBRoomColor = Named(new TColorChooser(false, rooms), "CBRoomColor");
  SERoomColorTransp = MakeSpin(rooms, "SERoomColorTransp", 0, 100);
  auto* points = new QGroupBox(QStringLiteral("Параметры расчетных точек"), rooms);
  seCalcPointSize = MakeSpin(points, "seCalcPointSize", 1, 255);
  cbCalcPointColor = Named(new TColorChooser(true, points), "cbCalcPointColor");
  chkCalcPointFont = Named(new QCheckBox(QStringLiteral("Изменить шрифт"), points), "chkCalcPointFont");
  cbCalcPointFontColor = Named(new TColorChooser(true, points), "cbCalcPointFontColor");
  auto* pointsLayout = new QGridLayout(points);
  pointsLayout->addWidget(new QLabel(QStringLiteral("Размер"), points), 0, 0);
  pointsLayout->addWidget(seCalcPointSize, 0, 1);
  pointsLayout->addWidget(new QLabel(QStringLiteral("Цвет"), points), 1, 0);
  pointsLayout->addWidget(cbCalcPointColor, 1, 1);
  pointsLayout->addWidget(chkCalcPointFont, 2, 0, 1, 2);
  pointsLayout->addWidget(new QLabel(QStringLiteral("цвет шрифта"), points), 2, 2);
  pointsLayout->addWidget(cbCalcPointFontColor, 2, 3);
  pointsLayout->setColumnStretch(4, 1);
  auto* roomsLayout = new QGridLayout(rooms);
  roomsLayout->addWidget(CBVisibleRoomName, 0, 0, 1, 4);
  roomsLayout->addWidget(CBNameFont, 1, 0, 1, 2);
  roomsLayout->addWidget(new QLabel(QStringLiteral("цвет шрифта"), rooms), 1, 2);
  roomsLayout->addWidget(CBNameFontColor, 1, 3);
  roomsLayout->addWidget(new QLabel(QStringLiteral("Цвет помещения"), rooms), 2, 0);
  roomsLayout->addWidget(CBRoomColor, 2, 1);
  roomsLayout->addWidget(new QLabel(QStringLiteral("прозрачность, %"), rooms), 2, 2);
  roomsLayout->addWidget(SERoomColorTransp, 2, 3);
  roomsLayout->addWidget(points, 3, 0, 1, 4);
  roomsLayout->setColumnStretch(4, 1);

  auto* doors = new QGroupBox(QStringLiteral(" Параметры проемов "), page);
  CBDoorColor3 = Named(new TColorChooser(false, doors), "CBDoorColor3");
  SEDoorColorTransp = MakeSpin(doors, "SEDoorColorTransp", 0, 100);
  CBDoorColor2 = Named(new TColorChooser(false, doors), "CBDoorColor2");
  CBDoorColor1 = Named(new TColorChooser(false, doors), "CBDoorColor1");
  CBWindowColor = Named(new TColorChooser(false, doors), "CBWindowColor");
  auto* doorsLayout = new QGridLayout(doors);
  auto addRow = [&](int row, const QString& label, TColorChooser* chooser) {
    auto* text = new QLabel(label, doors);
    text->setWordWrap(true);
    doorsLayout->addWidget(text, row, 0);
    doorsLayout->addWidget(chooser, row, 1);
  };
  addRow(0, QStringLiteral("Цвет проема, соединяющего 2 помещения"), CBDoorColor3);
  doorsLayout->addWidget(new QLabel(QStringLiteral("прозрачность, %"), doors), 0, 2);
  doorsLayout->addWidget(SEDoorColorTransp, 0, 3);
  addRow(1, QStringLiteral("Цвет проема, связанного с одним помещением"), CBDoorColor2);
  addRow(
      2,
      QStringLiteral("Цвет проема, не принадлежащего помещениям, или принадлежащего более двум помещениям"),
      CBDoorColor1);
  addRow(3, QStringLiteral("Цвет оконного проема"), CBWindowColor);
  doorsLayout->setColumnStretch(0, 1);

  ConnectFontChoice(CBNameFont, CBNameFontColor, FRoomNameFont);
  ConnectFontChoice(chkCalcPointFont, cbCalcPointFontColor, FCalcPointFont);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(common);
  layout->addWidget(rooms);
  layout->addWidget(doors);
  layout->addStretch();
  return page;
}

QWidget* Tf_settings::CreateControlPage() {
  auto* page = new QWidget(this);

  auto* wheel = new QGroupBox(QStringLiteral(" Колесико мыши "), page);
  ChBxInvertMouseWheel =
      Named(new QCheckBox(QStringLiteral("Вращение на себя - приближение"), wheel), "ChBxInvertMouseWheel");
  CBZoomToMouse =
      Named(new QCheckBox(QStringLiteral("Масштабирование на курсор мыши"), wheel), "CBZoomToMouse");
  auto* wheelLayout = new QVBoxLayout(wheel);
  wheelLayout->addWidget(ChBxInvertMouseWheel);
  wheelLayout->addWidget(CBZoomToMouse);

  auto* keys = new QGroupBox(QStringLiteral(" Горячие клавиши "), page);
  auto* operation = new QLabel(QStringLiteral("Операция"), keys);
  auto* key = new QLabel(QStringLiteral("Гор. кл."), keys);
  for (QLabel* heading : {operation, key}) {
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
  }
  List = Named(new QListWidget(keys), "List");
  auto* headings = new QHBoxLayout;
  headings->addWidget(operation);
  headings->addStretch();
  headings->addWidget(key);
  headings->addSpacing(9);
  auto* keysLayout = new QVBoxLayout(keys);
  keysLayout->addLayout(headings);
  keysLayout->addWidget(List, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(wheel);
  layout->addWidget(keys, 1);
  return page;
}

void Tf_settings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window brought back from the task bar keeps what the user has chosen so far.
  if (!event->spontaneous()) FillFromStore();
}

void Tf_settings::FillFromStore() {
  ChBxInvertMouseWheel->setChecked(FState.InvertMouseWheel());
  CBZoomToMouse->setChecked(FState.ZoomToMouse());
  CBBkgColor->SetColor(FState.BkgColor());
  CBResampling->setChecked(FState.Resampling());

  const TRoomParams& room = FState.RoomParams();
  CBVisibleRoomName->setChecked(room.VisibleRoomName);
  CBRoomColor->SetColor(room.RoomColor);
  SERoomColorTransp->setValue(TranspToPercent(room.RoomColorTransp));
  CBNameFont->setChecked(room.NameFont.has_value());
  if (room.NameFont) FRoomNameFont = *room.NameFont;
  ShowFontColor(CBNameFont, CBNameFontColor, FRoomNameFont);

  const TCalcPointParams& point = FState.CalcPointParams();
  seCalcPointSize->setValue(point.Size);
  cbCalcPointColor->SetColor(point.Color);
  chkCalcPointFont->setChecked(point.Font.has_value());
  if (point.Font) FCalcPointFont = *point.Font;
  ShowFontColor(chkCalcPointFont, cbCalcPointFontColor, FCalcPointFont);

  const TDoorParams& door = FState.DoorParams();
  CBDoorColor1->SetColor(door.DoorColor1);
  SEDoorColorTransp->setValue(TranspToPercent(door.DoorColorTransp));
  CBDoorColor2->SetColor(door.DoorColor2);
  CBDoorColor3->SetColor(door.DoorColor3);
  CBWindowColor->SetColor(door.WindowColor);

  // Shortcut changes of a cancelled visit must not come back.
  FShortcutEditor->Execute(FMainMenu, FState.IniFileName(), kShortcutSection);
}

void Tf_settings::ConnectFontChoice(QCheckBox* box, TColorChooser* color, TFontSpec& font) {
  connect(box, &QCheckBox::clicked, this, [this, box, color, &font](bool checked) {
    if (checked) {
      font.Color = color->Color();
      if (const std::optional<TFontSpec> chosen = FFontPicker(font, this))
        font = *chosen;
      else
        box->setChecked(false);
    }
    ShowFontColor(box, color, font);
  });
}

void Tf_settings::ShowFontColor(const QCheckBox* box, TColorChooser* color, const TFontSpec& font) {
  color->SetColor(font.Color);
  color->setEnabled(box->isChecked());
}

std::optional<TFontSpec> Tf_settings::ChosenFont(const QCheckBox* box, const TColorChooser* color,
                                                 TFontSpec font) {
  if (!box->isChecked()) return std::nullopt;
  font.Color = color->Color();
  return font;
}

void Tf_settings::accept() {
  ApplyToStore();
  QDialog::accept();
}

void Tf_settings::ApplyToStore() {
  // Each value takes effect for this run even when the file refuses it; the refusal is said
  // once in the program's run.
  const auto store = [this](const std::function<void()>& step) {
    try {
      step();
    } catch (const EIniFileError& error) {
      FState.ReportProblem(error.message());
    }
  };
  store([this] { FShortcutEditor->Save(); });
  store([this] { FState.SetInvertMouseWheel(ChBxInvertMouseWheel->isChecked()); });
  store([this] { FState.SetZoomToMouse(CBZoomToMouse->isChecked()); });
  store([this] { FState.SetBkgColor(CBBkgColor->Color()); });
  store([this] { FState.SetResampling(CBResampling->isChecked()); });

  TRoomParams room;
  room.VisibleRoomName = CBVisibleRoomName->isChecked();
  room.RoomColor = CBRoomColor->Color();
  room.RoomColorTransp = TranspFromPercent(SERoomColorTransp->value(), FState.RoomParams().RoomColorTransp);
  room.NameFont = ChosenFont(CBNameFont, CBNameFontColor, FRoomNameFont);
  store([&] { FState.SetRoomParams(room); });

  TCalcPointParams point;
  point.Size = static_cast<std::uint8_t>(seCalcPointSize->value());
  point.Color = cbCalcPointColor->Color();
  point.Font = ChosenFont(chkCalcPointFont, cbCalcPointFontColor, FCalcPointFont);
  store([&] { FState.SetCalcPointParams(point); });

  TDoorParams door;
  door.DoorColor1 = CBDoorColor1->Color();
  door.DoorColorTransp = TranspFromPercent(SEDoorColorTransp->value(), FState.DoorParams().DoorColorTransp);
  door.DoorColor2 = CBDoorColor2->Color();
  door.DoorColor3 = CBDoorColor3->Color();
  door.WindowColor = CBWindowColor->Color();
  store([&] { FState.SetDoorParams(door); });
}

}  // namespace qx
