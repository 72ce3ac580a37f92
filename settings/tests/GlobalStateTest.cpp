/*
 * Runs TGlobalState against real ini files in a temporary folder and compares getters, exact file
 * bytes and exceptions. The state takes its values from the file when constructed, and a setter
 * rewrites the file before it returns, so a restart is played by building a second object on the
 * same name. The fixture supplies the path, raw reading and raw writing, which keeps the expected
 * text independent of the class under test. The last test stands apart from the fixture because it
 * works on the process environment to find the default folder and file name.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "settings/GlobalState.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own,
// deleted with dir_ afterwards.
class GlobalStateTest : public ::testing::Test {
 protected:
  // The two folders above the file do not exist at first: a setter has to create them, and the
  // refusal test can put a plain file in the place of "cfg".
  QString IniName() const { return dir_.filePath("cfg/Qalvex/Qalvex.ini"); }
  // Returns the raw bytes, so key order and line ends count in comparisons. The marker text tells
  // a missing file from an empty one.
  QByteArray FileText() const {
    QFile f(IniName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }
  // Returns void because ASSERT_TRUE leaves the function with a bare return. The local QFile
  // flushes and closes on leaving, so the text is on disk before a test builds its state.
  void PutFile(const QByteArray& text) const {
    QDir().mkpath(QFileInfo(IniName()).absolutePath());
    QFile f(IniName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QTemporaryDir dir_;
};

// In the file this font reads Color=65280 (0x00FF00) and Style=5, the bold and underline flags
// joined in one number.
TFontSpec SomeFont() {
  TFontSpec font;
  font.Name = QStringLiteral("DejaVu Sans");
  font.Color = 0x00FF00;
  font.Size = 14;
  font.Style = fsBold | fsUnderline;
  return font;
}

}  // namespace

TEST_F(GlobalStateTest, FreshUserGetsTheDefaultsAndNoFileYet) {
  const TGlobalState gs(IniName());
  EXPECT_EQ(gs.IniFileName(), IniName());
  EXPECT_FALSE(gs.InvertMouseWheel());
  EXPECT_TRUE(gs.ZoomToMouse());
  EXPECT_TRUE(gs.Resampling());
  EXPECT_FALSE(gs.SnapToRooms());
  EXPECT_FALSE(gs.ShowWholeRun());
  EXPECT_EQ(gs.BkgColor(), 16777215u);
  EXPECT_TRUE(gs.RoomParams().VisibleRoomName);
  EXPECT_EQ(gs.RoomParams().RoomColor, 0u);
  EXPECT_EQ(gs.RoomParams().RoomColorTransp, 100);
  // Empty font slots come back as nullopt, not as some default font.
  EXPECT_EQ(gs.RoomParams().NameFont, std::nullopt);
  EXPECT_EQ(gs.CalcPointParams().Size, 10);
  EXPECT_EQ(gs.CalcPointParams().Color, 16711680u);
  EXPECT_EQ(gs.CalcPointParams().Font, std::nullopt);
  EXPECT_EQ(gs.DoorParams().DoorColor1, 255u);
  EXPECT_EQ(gs.DoorParams().DoorColorTransp, 150);
  EXPECT_EQ(gs.DoorParams().DoorColor2, 16711680u);
  EXPECT_EQ(gs.DoorParams().DoorColor3, 32768u);
  EXPECT_EQ(gs.DoorParams().WindowColor, 15780518u);
  EXPECT_EQ(gs.DontUpdateForVersion(), QString());
  const TReportParams& r = gs.ReportParams();
  EXPECT_EQ(r.TbUnits, tbuSeconds);
  EXPECT_EQ(r.ShowResStep, 1);
  EXPECT_TRUE(r.ShowOFPInChart);
  EXPECT_FALSE(r.ShowOFPInTables);
  EXPECT_FALSE(r.ShowChartsOfAverageVolumeValues);
  EXPECT_FALSE(r.ShowTablesOfAverageVolumeValues);
  EXPECT_TRUE(r.IncludeRooms);
  EXPECT_FALSE(r.IncludeCalcPoints);
  EXPECT_FALSE(r.InsertStageImages);
  EXPECT_FALSE(r.InsertBlockingMaps);
  EXPECT_TRUE(gs.FileReopenList().isEmpty());
  EXPECT_FALSE(QFile::exists(IniName())) << "reading must not create the file";
}

// Compares the whole file, so a setter that also wrote a neighbour's key, or wrote its own in
// another order, fails here.
TEST_F(GlobalStateTest, EachSetterWritesItsKeysAtOnceInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(TGlobalState&)> set;
    const char* file;
  };
  const Case cases[] = {
      {"InvertMouseWheel", [](TGlobalState& gs) { gs.SetInvertMouseWheel(true); },
       "[VIEW]\nInvertMouseWheel=1\n"},
      {"ZoomToMouse", [](TGlobalState& gs) { gs.SetZoomToMouse(false); }, "[VIEW]\nZoomToMouse=0\n"},
      {"Resampling", [](TGlobalState& gs) { gs.SetResampling(false); }, "[VIEW]\nResampling=0\n"},
      {"BkgColor", [](TGlobalState& gs) { gs.SetBkgColor(SystemColor(5)); }, "[VIEW]\nBkgColor=-16777211\n"},
      {"SnapToRooms", [](TGlobalState& gs) { gs.SetSnapToRooms(true); }, "[VIEW]\nSnapToRooms=1\n"},
      {"ShowWholeRun", [](TGlobalState& gs) { gs.SetShowWholeRun(true); }, "[REPORT]\nShowWholeRun=1\n"},
      {"DontUpdateForVersion", [](TGlobalState& gs) { gs.SetDontUpdateForVersion("2.1.0.7"); },
       "[COMMON]\nDontUpdateForVersion=2.1.0.7\n"},
      {"RoomParams without font",
       [](TGlobalState& gs) {
         // 40 percent of 255 is 102, the number expected in the file. Without a font no
         // [ROOMNAMEFONT] section appears.
         gs.SetRoomParams({false, 0x0000FF, PercentToTransp(40), std::nullopt});
       },
       "[VIEW]\nVisibleRoomName=0\nRoomColor=255\nRoomColorTransp=102\n"},
      {"RoomParams with font",
       [](TGlobalState& gs) {
         gs.SetRoomParams({true, 0, 100, SomeFont()});
       },
       "[VIEW]\nVisibleRoomName=1\nRoomColor=0\nRoomColorTransp=100\n"
       "[ROOMNAMEFONT]\nName=DejaVu Sans\nColor=65280\nSize=14\nStyle=5\n"},
      {"CalcPointParams",
       [](TGlobalState& gs) {
         // System colours are stored as negative numbers counted up from -16777216: index 13 gives
         // -16777203, and index 5 above gives -16777211.
         gs.SetCalcPointParams({255, SystemColor(13), SomeFont()});
       },
       "[VIEW]\nCalcPointSize=255\nCalcPointColor=-16777203\n"
       "[CALCPOINTFONT]\nName=DejaVu Sans\nColor=65280\nSize=14\nStyle=5\n"},
      {"DoorParams",
       [](TGlobalState& gs) {
         // The struct holds its three door colours before the transparency, while the file puts
         // DoorColorTransp second. Five different values make any mix-up visible.
         gs.SetDoorParams({1, 2, 3, 0, 4});
       },
       "[VIEW]\nDoorColor1=1\nDoorColorTransp=0\nDoorColor2=2\nDoorColor3=3\nWindowColor=4\n"},
      {"ReportParams",
       [](TGlobalState& gs) {
         // Nine values for ten fields: InsertBlockingMaps is left to its default and must still be
         // written, as 0.
         gs.SetReportParams({tbuMinutes, 5, false, true, true, false, false, true, true});
       },
       "[REPORT]\nTbUnits=1\nShowResStep=5\nShowOFPInChart=0\nShowOFPInTables=1\n"
       "ShowChartsOfAverageVolumeValues=1\nShowTablesOfAverageVolumeValues=0\nIncludeRooms=0\n"
       "IncludeCalcPoints=1\nInsertStageImages=1\nInsertBlockingMaps=0\n"},
  };
  for (const Case& c : cases) {
    // Without this the keys of the previous case would still be in the file and spoil the exact
    // comparison.
    QFile::remove(IniName());
    TGlobalState gs(IniName());
    c.set(gs);
    // Read while gs is still alive, so a write put off until the destructor would fail.
    EXPECT_EQ(FileText(), QByteArray(c.file)) << c.what;
  }
}

// Every value set here differs from its default, so one that was not stored or not read back shows
// up as the default.
TEST_F(GlobalStateTest, EverySettingIsBackAfterARestart) {
  TRoomParams room{false, 0x112233, 7, SomeFont()};
  TDoorParams door{0x010203, 0x040506, 0x070809, 255, SystemColor(24)};
  TCalcPointParams point{1, SystemColor(30), SomeFont()};
  // A different name in each font slot reveals the two font sections being swapped.
  point.Font->Name = QStringLiteral("Tahoma");
  TReportParams report{tbuMinutes, 60, false, true, true, true, false, true, true, true};
  {
    TGlobalState gs(IniName());
    gs.SetInvertMouseWheel(true);
    gs.SetZoomToMouse(false);
    gs.SetResampling(false);
    gs.SetSnapToRooms(true);
    gs.SetShowWholeRun(true);
    gs.SetBkgColor(0xABCDEF);
    gs.SetRoomParams(room);
    gs.SetDoorParams(door);
    gs.SetCalcPointParams(point);
    gs.SetReportParams(report);
    gs.SetDontUpdateForVersion(QStringLiteral("1.2.3.4"));
  }
  // The first object is gone by now, so these values can only come from the file.
  const TGlobalState gs(IniName());
  EXPECT_TRUE(gs.InvertMouseWheel());
  EXPECT_FALSE(gs.ZoomToMouse());
  EXPECT_FALSE(gs.Resampling());
  EXPECT_TRUE(gs.SnapToRooms());
  EXPECT_TRUE(gs.ShowWholeRun());
  EXPECT_EQ(gs.BkgColor(), 0xABCDEFu);
  EXPECT_EQ(gs.RoomParams(), room);
  EXPECT_EQ(gs.DoorParams(), door);
  EXPECT_EQ(gs.CalcPointParams(), point);
  EXPECT_EQ(gs.ReportParams(), report);
  EXPECT_EQ(gs.DontUpdateForVersion(), "1.2.3.4");
}

// Sections of other owners must survive unchanged and in place. CalcPointSize stands before
// VisibleRoomName because keys keep the position of their first writing, and the second
// SetCalcPointParams updates them there.
TEST_F(GlobalStateTest, EmptyingAFontSlotErasesItsSectionOnly) {
  PutFile("[PANEL_TBXToolbarFile]\nRev=2000\n[SHORTCUTS]\nTBXItem10=16467\n");
  TGlobalState gs(IniName());
  gs.SetCalcPointParams({10, 0xFF0000, SomeFont()});
  gs.SetRoomParams({true, 0, 100, SomeFont()});
  gs.SetCalcPointParams({10, 0xFF0000, std::nullopt});
  EXPECT_EQ(FileText(), QByteArray("[PANEL_TBXToolbarFile]\nRev=2000\n[SHORTCUTS]\nTBXItem10=16467\n"
                                   "[VIEW]\nCalcPointSize=10\nCalcPointColor=16711680\n"
                                   "VisibleRoomName=1\nRoomColor=0\nRoomColorTransp=100\n"
                                   "[ROOMNAMEFONT]\nName=DejaVu Sans\nColor=65280\nSize=14\nStyle=5\n"));
  const TGlobalState restarted(IniName());
  EXPECT_EQ(restarted.CalcPointParams().Font, std::nullopt);
  EXPECT_EQ(restarted.RoomParams().NameFont, TFontSlot(SomeFont()));
}

TEST_F(GlobalStateTest, DamagedValuesGiveTheirDefaultsAndTheRestIsRead) {
  // Each refused value breaks one rule: "yes" and 2.5 are no integers, 300 and -1 lie outside 0 to
  // 255, 99999999999 exceeds 32 bits. Valid lines in between, such as ZoomToMouse=0 and
  // WindowColor=65535, differ from their defaults and so prove that reading goes on past the
  // damage.
  PutFile(
      "\x01\x02 binary junk\xFF\n"
      "[VIEW]\n"
      "this line means nothing\n"
      "InvertMouseWheel=yes\n"
      "ZoomToMouse=0\n"
      "BkgColor=16777216\n"    // beyond 24 bits
      "RoomColor=-16777185\n"  // system colour 31 does not exist
      "RoomColorTransp=300\n"
      "CalcPointSize=0\n"
      "CalcPointColor=2.5\n"
      "DoorColor1=-16777216\n"  // system colour 0: valid
      "DoorColorTransp=-1\n"
      "DoorColor2=99999999999\n"
      "WindowColor=65535\n"
      "[REPORT]\n"
      "TbUnits=2\n"
      "ShowResStep=0\n"
      "IncludeRooms=0\n");
  const TGlobalState gs(IniName());
  EXPECT_FALSE(gs.InvertMouseWheel());
  EXPECT_FALSE(gs.ZoomToMouse());
  EXPECT_EQ(gs.BkgColor(), 0xFFFFFFu);
  EXPECT_EQ(gs.RoomParams().RoomColor, 0u);
  EXPECT_EQ(gs.RoomParams().RoomColorTransp, 100);
  EXPECT_EQ(gs.CalcPointParams().Size, 10);
  EXPECT_EQ(gs.CalcPointParams().Color, 0xFF0000u);
  EXPECT_EQ(gs.DoorParams().DoorColor1, SystemColor(0));
  EXPECT_EQ(gs.DoorParams().DoorColorTransp, 150);
  EXPECT_EQ(gs.DoorParams().DoorColor2, 0xFF0000u);
  EXPECT_EQ(gs.DoorParams().WindowColor, 65535u);
  EXPECT_EQ(gs.ReportParams().TbUnits, tbuSeconds);
  EXPECT_EQ(gs.ReportParams().ShowResStep, 1);
  EXPECT_FALSE(gs.ReportParams().IncludeRooms);
  EXPECT_TRUE(gs.ReportParams().ShowOFPInChart) << "a missing key keeps its default";
}

// A file named "cfg" makes creating the folder below it impossible, even for root, whom
// permissions would not stop.
TEST_F(GlobalStateTest, RefusedWriteNamesTheFileAndKeepsTheNewValue) {
  QFile blocker(dir_.filePath("cfg"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  TGlobalState gs(IniName());
  EXPECT_TRUE(gs.ZoomToMouse());
  // Caught by hand instead of with EXPECT_THROW because the message must be examined for the file
  // name.
  try {
    gs.SetZoomToMouse(false);
    FAIL() << "the refused write went unnoticed";
  } catch (const EIniFileError& e) {
    EXPECT_TRUE(e.message().contains(IniName())) << e.what();
  }
  // The value in memory changes although the write threw, so callers that catch the error see the
  // new setting until the program ends.
  EXPECT_FALSE(gs.ZoomToMouse());
  EXPECT_THROW(gs.SetRoomParams({false, 0, 0, std::nullopt}), EIniFileError);
  EXPECT_FALSE(gs.RoomParams().VisibleRoomName);
}

TEST(SettingsFolder, IsQalvexInTheUsersConfigurationFolderAndIsCreated) {
  QTemporaryDir home;
  // Kept to be put back below, since the environment is shared by the whole test process. A null
  // array means the variable was unset, which differs from set but empty.
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  QDir().mkpath(home.filePath("config"));
  // QCoreApplication keeps references to argc and argv, so both must outlive app.
  int argc = 1;
  char name[] = "/opt/bin/settings_tests";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);

  // Both results are taken before the variable is restored and checked only afterwards, so a
  // failing check cannot leave the changed environment behind.
  const QString folder = GetSettingsFolder();
  const QString fileName = DefaultIniFileName();
  if (previous.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", previous);

  // The folder ends in a slash, which lets the file name be appended directly.
  EXPECT_EQ(folder, home.filePath("config/Qalvex/"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(fileName, folder + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + ".ini");
  EXPECT_TRUE(fileName.endsWith("/settings_tests.ini"));
}
