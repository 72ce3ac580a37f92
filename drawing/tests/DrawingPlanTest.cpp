// A drawing imported into the plan: background, scale and rooms in one undo step, kept by the
// project file, and calculated as the same storey drawn by hand.

#include <gtest/gtest.h>

#include "drawing/DrawingImport.h"
#include "drawing/tests/DxfText.h"
#include "engine/EngineRun.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/RunPreparation.h"
#include "plan/UndoRendo.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::TDxfText;

// Two rooms of 4 x 3 m and an L-shaped hall round them, in millimetres; the hall unnamed.
QString WriteStorey(const QTemporaryDir& dir, double metres = 1) {
  // Unit code 4 makes the numbers millimetres, so k is one metre times `metres`: with 15, a room
  // of 4 x 3 m is written as 60000 x 45000 and read as 60 x 45 m.
  TDxfText dxf(4);
  const double k = 1000 * metres;
  dxf.Rect("Помещения", 0, 0, 4 * k, 3 * k).Rect("Помещения", 4 * k, 0, 8 * k, 3 * k);
  dxf.Polyline("Помещения",
               {{8 * k, 0}, {10 * k, 0}, {10 * k, 5 * k}, {0, 5 * k}, {0, 3 * k}, {8 * k, 3 * k}});
  dxf.Text("Помещения", {k, k}, 300 * metres, QStringLiteral("Кухня"));
  // Repeats the first room's name, which gives the import a duplicate to tell apart; the hall gets
  // no text at all.
  dxf.Text("Помещения", {5 * k, k}, 300 * metres, QStringLiteral("Кухня"));
  return dxf.Save(dir, "storey.dxf");
}

// Takes only the canvas size from `doc`, for choosing the scale, and leaves it unchanged; the plan
// changes once the result's Floor goes to ImportFloorDrawing.
TDrawingImport Prepare(const QString& path, const TGraphicQX& doc) {
  TDrawingImportOptions options;
  options.RoomsLayer = QStringLiteral("Помещения");
  return PrepareDrawingImport(TDrawingFile::Open(path), options, doc.ScenSize);
}

TEST(DrawingIntoPlan, BackgroundScaleAndRoomsInOneUndoStep) {
  QTemporaryDir dir;
  test::FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  doc.ModelParams.DefaultRoomHeight = 3.3;
  const TDrawingImport import = Prepare(WriteStorey(dir), doc);
  doc.ImportFloorDrawing(0, import.Floor);

  const TFloor& floor = doc.GetActiveFloorObj();
  EXPECT_EQ(floor.SourceBackgImg(), import.Floor.PictureBytes);
  EXPECT_EQ(floor.SourceBackgImgFileName, QStringLiteral("storey.png"));
  EXPECT_TRUE(floor.IsBackgImgExists());
  ASSERT_TRUE(doc.Background().Picture.has_value());
  EXPECT_EQ(doc.Background().Picture->Image.size(), import.Picture.size());
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 0.01);
  EXPECT_TRUE(doc.Scale().inSet);
  ASSERT_EQ(doc.Rooms.size(), 3u);
  EXPECT_EQ(doc.Rooms[0]->GetName(), QStringLiteral("Кухня"));
  EXPECT_EQ(doc.Rooms[1]->GetName(), QStringLiteral("Кухня (2)"));  // names are told apart
  // The hall is third in the list yet gets "1", so the number is not the room's position.
  EXPECT_EQ(doc.Rooms[2]->GetName(), QStringLiteral("1"));
  EXPECT_NEAR(doc.Rooms[0]->GetS(), 12, 1e-9);
  // The storey of 10 x 5 m less two rooms of 12 m² leaves 26 m².
  EXPECT_NEAR(doc.Rooms[2]->GetS(), 10 * 5 - 24, 1e-9);
  EXPECT_DOUBLE_EQ(doc.Rooms[2]->Height, 3.3);  // the defaults of a drawn room
  EXPECT_TRUE(doc.NeedSave());

  // This single undo has to take back picture, scale and rooms together; were they separate steps,
  // some of the checks below would fail.
  doc.UndoRendo().DoUndo();
  EXPECT_TRUE(doc.Rooms.empty());
  EXPECT_FALSE(doc.GetActiveFloorObj().IsBackgImgExists());
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 0);
}

TEST(DrawingIntoPlan, BackgroundPlacementAndScaleSurviveSaveAndOpen) {
  QTemporaryDir dir;
  TGraphicQX doc;
  doc.addFloor();
  // A larger storey on the second floor: 150 x 75 m is drawn at 0.05 m per pixel.
  const TDrawingImport import = Prepare(WriteStorey(dir, 15), doc);
  // 150 x 75 m takes 3000 x 1500 pixels at this scale; at 0.025 the width alone would need 6000,
  // more than the canvas has.
  EXPECT_DOUBLE_EQ(import.Placement.MetresPerPixel, 0.05);
  // Index 1 is the added floor. Floor 0 stays empty, which the check after loading uses to show
  // that the picture came back to its own floor.
  doc.ImportFloorDrawing(1, import.Floor);
  const QString path = dir.filePath("saved.qxt");
  SaveProject2File(doc, path);

  TGraphicQX opened;
  LoadProject2File(opened, path);
  ASSERT_EQ(opened.FloorCount(), 2);
  const TFloor& floor = *opened.FloorList()[1];
  EXPECT_EQ(floor.SourceBackgImg(), import.Floor.PictureBytes);
  EXPECT_EQ(floor.SourceBackgImgFileName, import.Floor.PictureFileName);
  EXPECT_EQ(floor.Location, import.Floor.Location);
  EXPECT_EQ(floor.Scale().Point1, import.Floor.ScaleStart);
  EXPECT_EQ(floor.Scale().Point2, import.Floor.ScaleEnd);
  EXPECT_DOUBLE_EQ(floor.Scale().Scale, 0.05);
  EXPECT_FALSE(opened.FloorList()[0]->IsBackgImgExists());
  ASSERT_EQ(opened.Rooms.size(), 3u);
  EXPECT_EQ(opened.Rooms[2]->Floor(), 1);
  EXPECT_EQ(opened.Rooms[2]->Bounds, import.Floor.Rooms[2].Outline);
}

// The doors of both storeys: between the kitchens, from each into the hall, out of the hall.
void AddDoors(TGraphicQX& doc, QPoint origin) {
  const auto at = [&](int x, int y) { return origin + QPoint(x, y); };
  test::AddRectDoor(doc, QRect(at(395, 100), at(405, 180)));
  test::AddRectDoor(doc, QRect(at(150, 295), at(230, 305)));
  test::AddRectDoor(doc, QRect(at(550, 295), at(630, 305)));
  test::AddRectDoor(doc, QRect(at(995, 200), at(1005, 280)), 0, ptWindow);
}

TEST(DrawingIntoPlan, CalculatedAsTheSameStoreyDrawnByHand) {
  QTemporaryDir dir;
  TGraphicQX imported;
  const TDrawingImport import = Prepare(WriteStorey(dir), imported);
  imported.ImportFloorDrawing(0, import.Floor);
  // The drawing's top-left corner (0, 5 m) on the canvas.
  const QPoint origin = import.Placement.ToCanvas({0, 5000}).toPoint();

  TGraphicQX drawn;
  // The scale state comes first, then both points, then the length between them. The answer 10 has
  // to lead to the import's scale, otherwise the inputs compared below would differ.
  drawn.Setstate(stSetScale);
  drawn.PlaceScalePoint(import.Floor.ScaleStart);
  drawn.PlaceScalePoint(import.Floor.ScaleEnd);
  test::ScriptedScaleDialog dialog;
  dialog.answers = {QStringLiteral("10")};
  drawn.AskScaleLength(dialog);
  const QStringList names{QStringLiteral("Кухня"), QStringLiteral("Кухня (2)"), QStringLiteral("1")};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each pass starts a new room before EditRoom is used and ends it with SaveRoom. Keeping the
    // import's order makes index i the same room in both plans, which the fire room and the
    // comparison of results rely on.
    drawn.Setstate(stAddNewRoom);
    drawn.Drawing().EditRoom->Bounds = import.Floor.Rooms[i].Outline;
    drawn.Drawing().EditRoom->SetName(names[qsizetype(i)]);
    drawn.SaveRoom();
  }
  drawn.Setstate(stDraw);
  for (TGraphicQX* doc : {&imported, &drawn}) {
    AddDoors(*doc, origin);
    test::ApplyFireLoad(doc->ModelParams);
    doc->ModelParams.Tmodel = 120;
    doc->SetFireRoom(0);
  }
  const TRunPreparation a = PrepareRun(imported, TRunFireRooms::One(0));
  const TRunPreparation b = PrepareRun(drawn, TRunFireRooms::One(0));
  ASSERT_TRUE(a.Ready()) << a.Problem().Text.toStdString();
  ASSERT_TRUE(b.Ready()) << b.Problem().Text.toStdString();
  // A mismatch here does not stop the test: the runs still follow and show which rooms' times it
  // affects.
  EXPECT_EQ(a.Input(), b.Input());
  TRunOptions options;
  options.BlockingTimesOnly = true;
  const TEngineResult ra = RunEngine(a.Input(), options);
  const TEngineResult rb = RunEngine(b.Input(), options);
  ASSERT_EQ(ra.Room.size(), 3u);
  ASSERT_EQ(rb.Room.size(), 3u);
  // Compared exactly, with no tolerance, since equal inputs should pass through the same
  // arithmetic.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(ra.Room[i]->GetItem(0).GetMinOFP_T(), rb.Room[i]->GetItem(0).GetMinOFP_T()) << i;
}

}  // namespace
}  // namespace qx
