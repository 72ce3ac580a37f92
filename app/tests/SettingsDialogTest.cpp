// The settings dialog: every control reaches the settings file and comes back after a restart,
// the font boxes, "Отменить", and the view taking the accepted settings at once.

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/ColorChooser.h"
#include "app/PlanScen.h"
#include "app/SettingsDialog.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ModalWatch.h"
#include "settings/GlobalState.h"
#include "settings/IniFile.h"

namespace qx::test {
namespace {

// Sets a control the way the user would; a colour without a name goes through the colour dialog.
void SetControl(QWidget* control, const QVariant& value) {
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    if (box->isChecked() != value.toBool()) box->click();
  } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
    spin->setValue(value.toInt());
  } else if (auto* chooser = qobject_cast<TColorChooser*>(control)) {
    const TColor color = value.value<TColor>();
    int index = chooser->findData(QVariant::fromValue(color));
    if (index < 0) {
      chooser->SetPicker([color](TColor, QWidget*) { return std::optional<TColor>(color); });
      index = chooser->count() - 1;  // "Другой цвет..."
    }
    chooser->setCurrentIndex(index);
    emit chooser->activated(index);
  }
}

QVariant ControlValue(const QWidget* control) {
  if (auto* box = qobject_cast<const QCheckBox*>(control)) return box->isChecked();
  if (auto* spin = qobject_cast<const QSpinBox*>(control)) return spin->value();
  if (auto* chooser = qobject_cast<const TColorChooser*>(control))
    return QVariant::fromValue(chooser->Color());
  return {};
}

class SettingsDialogTest : public MainWindowTest {
 protected:
  Tf_settings& OpenSettings() {
    Tf_settings& dialog = window->Settings();
    dialog.show();
    QApplication::processEvents();
    return dialog;
  }
  QWidget* Control(const char* name) {
    QWidget* control = window->Settings().findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static void Press(Tf_settings& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
  }
  TIniDocument Ini() const { return TIniFile(IniFile()).Load(); }
};

TEST_F(SettingsDialogTest, EveryControlReachesItsKeyAndComesBackAfterARestart) {
  const struct {
    const char* control;
    QVariant value;
    const char* key;  // in [VIEW]
    const char* stored;
  } cases[] = {
      {"CBBkgColor", QVariant::fromValue(TColor(0x00FFFF)), "BkgColor", "65535"},
      {"CBResampling", false, "Resampling", "0"},
      {"CBVisibleRoomName", false, "VisibleRoomName", "0"},
      {"CBRoomColor", QVariant::fromValue(TColor(0x0000FF)), "RoomColor", "255"},
      {"SERoomColorTransp", 0, "RoomColorTransp", "0"},
      {"seCalcPointSize", 25, "CalcPointSize", "25"},
      {"cbCalcPointColor", QVariant::fromValue(SystemColor(13)), "CalcPointColor", "-16777203"},
      {"CBDoorColor3", QVariant::fromValue(TColor(0x808080)), "DoorColor3", "8421504"},
      {"SEDoorColorTransp", 100, "DoorColorTransp", "255"},
      {"CBDoorColor2", QVariant::fromValue(TColor(0x123456)), "DoorColor2", "1193046"},  // a custom colour
      {"CBDoorColor1", QVariant::fromValue(TColor(0x000000)), "DoorColor1", "0"},
      {"CBWindowColor", QVariant::fromValue(TColor(0xFFFFFF)), "WindowColor", "16777215"},
      {"ChBxInvertMouseWheel", true, "InvertMouseWheel", "1"},
      {"CBZoomToMouse", false, "ZoomToMouse", "0"},
  };
  Start();
  Tf_settings& dialog = OpenSettings();
  for (const auto& c : cases) {
    ASSERT_NE(ControlValue(Control(c.control)), c.value) << c.control << " already holds the value to set";
    SetControl(Control(c.control), c.value);
  }
  Press(dialog, "btnAccept");
  EXPECT_FALSE(dialog.isVisible());
  const TIniDocument ini = Ini();
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(QStringLiteral("VIEW"), QString::fromLatin1(c.key), QString()),
              QString::fromLatin1(c.stored))
        << c.control;
  CloseWindow();

  Start();
  OpenSettings();
  for (const auto& c : cases) EXPECT_EQ(ControlValue(Control(c.control)), c.value) << c.control;
  EXPECT_EQ(window->GState().DoorParams().DoorColorTransp, 255);
  EXPECT_EQ(window->GState().CalcPointParams().Size, 25);
}

TEST_F(SettingsDialogTest, AcceptingUnchangedValuesKeepsTransparenciesThatHaveNoPercentageOfTheirOwn) {
  TIniFile(IniFile()).WriteInteger(QStringLiteral("VIEW"), QStringLiteral("DoorColorTransp"), 101);  // 40 %
  Start();
  Tf_settings& dialog = OpenSettings();
  EXPECT_EQ(ControlValue(Control("SERoomColorTransp")), 39);  // the default 100
  EXPECT_EQ(ControlValue(Control("SEDoorColorTransp")), 40);
  Press(dialog, "btnAccept");
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("VIEW"), QStringLiteral("RoomColorTransp"), -1), 100);
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("VIEW"), QStringLiteral("DoorColorTransp"), -1), 101);

  OpenSettings();
  SetControl(Control("SERoomColorTransp"), 40);
  SetControl(Control("SEDoorColorTransp"), 39);
  Press(dialog, "btnAccept");
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("VIEW"), QStringLiteral("RoomColorTransp"), -1), 102);
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("VIEW"), QStringLiteral("DoorColorTransp"), -1), 99);
}

TEST_F(SettingsDialogTest, FontBoxesAskForAFontAndACancelledDialogLeavesTheBoxUnchecked) {
  Start();
  Tf_settings& dialog = OpenSettings();
  QList<TFontSpec> offered;
  std::optional<TFontSpec> answer = TFontSpec{QStringLiteral("DejaVu Serif"), 0, 14, fsBold | fsItalic};
  dialog.SetFontPicker([&](const TFontSpec& initial, QWidget*) {
    offered << initial;
    return answer;
  });
  auto* roomFont = static_cast<QCheckBox*>(Control("CBNameFont"));
  auto* pointFont = static_cast<QCheckBox*>(Control("chkCalcPointFont"));
  ASSERT_FALSE(roomFont->isChecked());
  roomFont->click();
  EXPECT_TRUE(roomFont->isChecked());
  answer.reset();
  pointFont->click();
  EXPECT_FALSE(pointFont->isChecked());
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(offered[0].Name, QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(offered[0].Size, 8);
  EXPECT_EQ(offered[1].Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(offered[1].Size, 8);
  Press(dialog, "btnAccept");

  TIniDocument ini = Ini();
  EXPECT_EQ(ini.ReadString(QStringLiteral("ROOMNAMEFONT"), QStringLiteral("Name"), QString()),
            QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("ROOMNAMEFONT"), QStringLiteral("Size"), 0), 14);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("ROOMNAMEFONT"), QStringLiteral("Style"), 0), 3);
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("CALCPOINTFONT")));
  EXPECT_FALSE(window->GState().CalcPointParams().Font.has_value());
  CloseWindow();

  // After a restart the box is checked and the stored font is what the dialog starts with;
  // unchecking needs no dialog and erases the font.
  Start();
  Tf_settings& again = OpenSettings();
  offered.clear();
  again.SetFontPicker([&](const TFontSpec& initial, QWidget*) {
    offered << initial;
    return std::optional<TFontSpec>(initial);
  });
  roomFont = static_cast<QCheckBox*>(Control("CBNameFont"));
  EXPECT_TRUE(roomFont->isChecked());
  roomFont->click();
  EXPECT_FALSE(roomFont->isChecked());
  roomFont->click();
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(offered[0].Name, QStringLiteral("DejaVu Serif"));
  roomFont->click();
  Press(again, "btnAccept");
  EXPECT_FALSE(Ini().SectionExists(QStringLiteral("ROOMNAMEFONT")));
  EXPECT_FALSE(window->GState().RoomParams().NameFont.has_value());
}

// The colour of room names and point labels is part of their font: it is chosen beside the font
// box, and only while the box is checked.
TEST_F(SettingsDialogTest, TheLabelColourIsChosenBesideTheFontAndStoredWithIt) {
  Start();
  Tf_settings& dialog = OpenSettings();
  QList<TColor> offeredColors;
  dialog.SetFontPicker([&](const TFontSpec& initial, QWidget*) {
    offeredColors << initial.Color;
    return std::optional<TFontSpec>(TFontSpec{QStringLiteral("DejaVu Sans"), initial.Color, 11, {}});
  });
  auto* roomFont = static_cast<QCheckBox*>(Control("CBNameFont"));
  QWidget* roomColor = Control("CBNameFontColor");
  QWidget* pointColor = Control("cbCalcPointFontColor");
  EXPECT_FALSE(roomColor->isEnabled());
  EXPECT_FALSE(pointColor->isEnabled());

  roomFont->click();
  ASSERT_TRUE(roomColor->isEnabled());
  SetControl(roomColor, QVariant::fromValue(TColor(0x0000FF)));  // a named colour: red
  SetControl(Control("chkCalcPointFont"), true);
  SetControl(pointColor, QVariant::fromValue(TColor(0x123456)));  // through the colour dialog
  Press(dialog, "btnAccept");
  EXPECT_EQ(window->GState().RoomParams().NameFont->Color, TColor(0x0000FF));
  EXPECT_EQ(window->GState().CalcPointParams().Font->Color, TColor(0x123456));
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("ROOMNAMEFONT"), QStringLiteral("Color"), -1), 0x0000FF);
  EXPECT_EQ(Ini().ReadInteger(QStringLiteral("CALCPOINTFONT"), QStringLiteral("Color"), -1), 0x123456);

  // The next visit shows the stored colours, and the font dialog starts in them.
  OpenSettings();
  EXPECT_EQ(ControlValue(Control("CBNameFontColor")), QVariant::fromValue(TColor(0x0000FF)));
  EXPECT_EQ(ControlValue(Control("cbCalcPointFontColor")), QVariant::fromValue(TColor(0x123456)));
  roomFont->click();
  EXPECT_FALSE(Control("CBNameFontColor")->isEnabled());
  roomFont->click();
  EXPECT_EQ(offeredColors.last(), TColor(0x0000FF));
}

TEST_F(SettingsDialogTest, CancelAppliesNothingAndTheNextVisitShowsTheStoredValues) {
  Start();
  Tf_settings& dialog = OpenSettings();
  SetControl(Control("CBBkgColor"), QVariant::fromValue(TColor(0x0000FF)));
  SetControl(Control("SERoomColorTransp"), 80);
  Press(dialog, "btnCancel");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(Ini().SectionExists(QStringLiteral("VIEW")));
  EXPECT_EQ(window->GState().BkgColor(), TColor(0xFFFFFF));

  OpenSettings();
  EXPECT_EQ(ControlValue(Control("CBBkgColor")), QVariant::fromValue(TColor(0xFFFFFF)));
  EXPECT_EQ(ControlValue(Control("SERoomColorTransp")), 39);  // 100 of 255
}

TEST_F(SettingsDialogTest, AcceptedSettingsReachTheViewAtOnce) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 1));
  w.resize(900, 700);
  w.Plan().Setstate(stAddNewRoomRect);
  ModalWatch watch(std::function<void(Tf_settings&)>([this](Tf_settings& dialog) {
    SetControl(Control("CBBkgColor"), QVariant::fromValue(TColor(0x00FFFF)));
    SetControl(Control("CBResampling"), false);
    SetControl(Control("seCalcPointSize"), 30);
    Press(dialog, "btnAccept");
  }));
  w.Action(QStringLiteral("NParams"))->trigger();
  ASSERT_EQ(watch.Seen(), 1);
  QApplication::processEvents();
  EXPECT_EQ(w.Scen().RenderVisible().pixelColor(QPoint(50, 50)), QColor(255, 255, 0));
  EXPECT_FALSE(w.Scen().SmoothResampling());
  EXPECT_EQ(w.Plan().CalcPointSize, 30);
  EXPECT_EQ(w.Plan().state(), stDraw);
}

}  // namespace
}  // namespace qx::test
