// Drawing into the document's layers, checked on the pixels.

#include "PlanRendererFixture.h"
#include "plan/PlanRenderer.h"

namespace qx::test {
namespace {

TEST(Transp15, RoundsHalvesToEvenAndStopsAtOpaque) {
  const struct {
    int transp, expected;
  } cases[] = {{0, 0},     {1, 2},     {3, 4},     {5, 8},     {7, 10},
               {100, 150}, {170, 255}, {171, 255}, {200, 255}, {255, 255}};
  for (const auto& c : cases) EXPECT_EQ(Transp15(std::uint8_t(c.transp)), c.expected) << "T = " << c.transp;
}

// The room lies from (100, 100) to (400, 300): (250, 200) is only fill, (99, 200) and
// (250, 300) are only border (the border reaches one pixel outside the outline).
TEST_F(PlanRenderTest, RoomFillAndBorderAlphaFollowTheTransparency) {
  const struct {
    int transp;
    bool selected;
    int fill, border;
  } cases[] = {{100, false, 100, 150}, {100, true, 150, 255}, {200, false, 200, 255}, {200, true, 255, 255},
               {1, false, 1, 2},       {1, true, 2, 255},     {3, false, 3, 4},       {3, true, 4, 255}};
  TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 400, 300));
  for (const auto& c : cases) {
    SetRoomLook(0x00FF00, std::uint8_t(c.transp));
    room.SetSelected(c.selected);
    doc.ReDraw();
    const auto what = ::testing::Message() << "T = " << c.transp << (c.selected ? ", selected" : "");
    EXPECT_EQ(MainPixel(250, 200).alpha(), c.fill) << what;
    EXPECT_EQ(MainPixel(99, 200).alpha(), c.border) << what;
    EXPECT_EQ(MainPixel(250, 300).alpha(), c.border) << what;
    EXPECT_EQ(MainPixel(97, 200).alpha(), 0) << what << ": the border is wider than two pixels";
  }
  SetRoomLook(0x00FF00, 200);
  room.SetSelected(false);
  doc.ReDraw();
  EXPECT_EQ(MainPixel(250, 200).rgb(), qRgb(0, 255, 0)) << "the settings' colour is 0x00BBGGRR";
}

TEST_F(PlanRenderTest, FireSeatRoomIsRedWhateverTheRoomColour) {
  SetRoomLook(0x00FF00, 200);
  AddRectRoom(doc, Corners(100, 100, 400, 300));
  doc.SetFireRoom(0);
  doc.ReDraw();
  EXPECT_EQ(MainPixel(250, 200), QColor(255, 0, 0, 100));
  EXPECT_EQ(MainPixel(99, 200), QColor(255, 0, 0, 150));
  doc.Rooms[0]->SetSelected(true);
  doc.ReDraw();
  EXPECT_EQ(MainPixel(250, 200), QColor(255, 0, 0, 150));
  EXPECT_EQ(MainPixel(99, 200), QColor(255, 0, 0, 255));
}

TEST_F(PlanRenderTest, DoorColourTellsHowManyRoomsItJoins) {
  gs.SetDoorParams({0x0000FF, 0xFF0000, 0x008000, 255, 0xF0CAA6});
  AddRectRoom(doc, Corners(100, 100, 300, 300));
  AddRectRoom(doc, Corners(300, 100, 500, 300));
  AddRectDoor(doc, Corners(290, 150, 310, 170));               // across the shared wall
  AddRectDoor(doc, Corners(700, 150, 720, 170));               // in no room
  AddRectDoor(doc, Corners(390, 290, 410, 310), 0, ptWindow);  // a window in one room
  doc.ReDraw();
  EXPECT_EQ(MainPixel(300, 160).rgb(), qRgb(0, 128, 0)) << "two rooms: third door colour";
  EXPECT_EQ(MainPixel(710, 160).rgb(), qRgb(255, 0, 0)) << "no room: first door colour";
  EXPECT_EQ(MainPixel(400, 300).rgb(), qRgb(0xA6, 0xCA, 0xF0)) << "windows have their own colour";

  doc.Rooms[1]->SetSelected(true);
  doc.DelSelectRoom();  // redraws
  EXPECT_EQ(MainPixel(300, 160).rgb(), qRgb(0, 0, 255)) << "one room left: second door colour";
}

TEST_F(PlanRenderTest, WindowSignSplitsTheWindowAlongItsLongerSide) {
  gs.SetDoorParams({0x0000FF, 0xFF0000, 0x008000, 100, 0xF0CAA6});
  const struct {
    QRect window;
    bool horizontalLines;
  } cases[] = {{Corners(200, 200, 290, 230), true}, {Corners(200, 200, 230, 290), false}};
  for (const auto& c : cases) {
    doc.Doors.clear();
    AddRectDoor(doc, c.window, 0, ptWindow);
    doc.ReDraw();
    // Sample across the lines at the window's middle: offsets 10 and 20 from the top (or left)
    // edge carry a line over the fill, the other inner offsets only the fill.
    auto alphaAt = [&](int offset) {
      return c.horizontalLines ? MainPixel(245, 200 + offset).alpha() : MainPixel(200 + offset, 245).alpha();
    };
    for (int offset : {3, 9, 11, 15, 19, 21, 27}) EXPECT_EQ(alphaAt(offset), 100) << "offset " << offset;
    for (int offset : {10, 20}) EXPECT_GT(alphaAt(offset), 150) << "offset " << offset;
  }
}

TEST_F(PlanRenderTest, RoomNameIsCentredInTheBoundingBox) {
  SetRoomLook(0x000000, 100, true);
  TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 500, 300));
  room.SetName(QStringLiteral("Склад"));
  doc.ReDraw();
  // The name is drawn in the border colour (stronger than the fill): glyph pixels are the only
  // ones inside the box that differ from the fill.
  QRect glyphs;
  for (int y = 105; y < 296; ++y)
    for (int x = 105; x < 496; ++x)
      if (MainPixel(x, y) != MainPixel(150, 150)) glyphs |= QRect(x, y, 1, 1);
  ASSERT_FALSE(glyphs.isEmpty()) << "no name drawn";
  EXPECT_NEAR(glyphs.center().x(), 300, 3);
  EXPECT_NEAR(glyphs.center().y(), 200, 8);

  SetRoomLook(0x000000, 100, false);
  doc.ReDraw();
  EXPECT_EQ(MainPixel(glyphs.center().x(), glyphs.center().y()), MainPixel(150, 150))
      << "a hidden name was drawn";
}

// A room with people shows them beside its name: the same pixels as a room named with both,
// and all of them inside the room's ink, so a redraw of that box leaves no trail.
TEST_F(PlanRenderTest, PeopleAreShownBesideTheNameOfARoomThatHasAny) {
  SetRoomLook(0x000000, 100, true);
  TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 300, 200));
  const auto picture = [&](const QString& name, int people) {
    room.SetName(name);
    room.People = people;
    doc.ReDraw();
    return doc.Layers().Main.copy();
  };
  struct Case {
    QString name;
    int people;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("Склад"), 25, QStringLiteral("Склад, 25 чел.")},
      {QString(), 3, QStringLiteral("3 чел.")},
      {QStringLiteral("Склад"), 0, QStringLiteral("Склад")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    const QImage withPeople = picture(c.name, c.people);
    EXPECT_TRUE(withPeople == picture(c.shown, 0));
    room.People = c.people;
    room.SetName(c.name);
    const TPlanInk ink(&gs, &doc.Layers().Main);
    const QRect exact = ink.Of(room);
    EXPECT_TRUE(ink.ReachOf(room).contains(exact));
    for (int y = 0; y < withPeople.height(); ++y)
      for (int x = 0; x < withPeople.width(); ++x)
        if (qAlpha(withPeople.pixel(x, y)) != 0) {
          ASSERT_TRUE(exact.contains(x, y)) << x << "," << y;
        }
  }
  EXPECT_FALSE(picture(QStringLiteral("Склад"), 25) == picture(QStringLiteral("Склад"), 0));

  // Hidden names hide the people with them.
  SetRoomLook(0x000000, 100, false);
  EXPECT_TRUE(picture(QStringLiteral("Склад"), 25) == picture(QString(), 0));
}

TEST_F(PlanRenderTest, CalcPointIsAFilledCircleWithItsNameAtTheLowerRight) {
  TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 400, 300));
  SetRoomLook(0x000000, 0);
  TCalcPoint* point = room.CalcPointList().Add();
  point->SetPos(QPoint(200, 200));
  point->Name = QStringLiteral("T1");
  doc.ReDraw();
  const int s = gs.CalcPointParams().Size;
  EXPECT_EQ(MainPixel(200 + s / 2, 200 + s / 2), QColor(0, 0, 255)) << "circle centre";
  EXPECT_EQ(MainPixel(200, 200).alpha(), 0) << "the square's corner lies outside the circle";
  bool label = false;
  for (int y = 200 + s; y < 200 + s + 20 && !label; ++y)
    for (int x = 200 + s; x < 200 + s + 30 && !label; ++x) label = MainPixel(x, y).alpha() > 0;
  EXPECT_TRUE(label) << "no name below right of the marker";
  // Without a font in the settings, a blue 12-point font is made and kept there.
  ASSERT_TRUE(gs.CalcPointParams().Font.has_value());
  EXPECT_EQ(gs.CalcPointParams().Font->Size, 12);
  EXPECT_EQ(gs.CalcPointParams().Font->Color, 0xFF0000u);
}

TEST(FreeTextPlace, TakesTheFirstFreeLineBelowOrAboveThenTheBoxEdges) {
  const QRect box(0, 0, 200, 100);
  const QSize text(40, 10);
  const QPoint preferred(80, 50);
  struct Case {
    const char* what;
    std::vector<QRect> taken;
    QPoint expected;
  };
  const Case cases[] = {
      {"nothing in the way", {}, preferred},
      {"a label at the place: one line down", {QRect(90, 52, 20, 8)}, QPoint(80, 60)},
      {"the line below taken too: one line up", {QRect(90, 52, 20, 16)}, QPoint(80, 40)},
      {"the column taken: the box's left edge", {QRect(60, 0, 80, 100)}, QPoint(0, 50)},
      {"left too: the right edge", {QRect(0, 0, 150, 100)}, QPoint(160, 50)},
      {"all taken: where it was wanted", {box}, preferred},
  };
  for (const Case& c : cases) EXPECT_EQ(FreeTextPlace(box, text, preferred, c.taken), c.expected) << c.what;
}

// The map's line (a blocking time) moves off a calculation point's label that lies where it
// would go; the name on a map colour is dark.
TEST_F(PlanRenderTest, TheMapLineGoesWhereNoCalcPointLabelIs) {
  SetRoomLook(0x000000, 100, true);
  TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 500, 300));
  room.SetName(QStringLiteral("Склад"));
  const QColor white(Qt::white);
  // What drawing with `label` changes against drawing without it.
  const auto inkOf = [&](const QString& label) {
    doc.SetRoomPaints({{white, QString()}});
    doc.ReDraw();
    const QImage without = doc.Layers().Main.copy();
    doc.SetRoomPaints({{white, label}});
    doc.ReDraw();
    QRect ink;
    for (int y = 105; y < 296; ++y)
      for (int x = 105; x < 496; ++x)
        if (doc.Layers().Main.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
  };
  const QRect line = inkOf(QStringLiteral("12,5 с"));
  ASSERT_FALSE(line.isEmpty()) << "no map line drawn";
  EXPECT_EQ(MainPixel(150, 150), white);
  bool darkName = false;
  for (int y = 160; y < line.top(); ++y)
    for (int x = 250; x < 350; ++x) darkName |= MainPixel(x, y) == QColor(Qt::black);
  EXPECT_TRUE(darkName) << "the name on the map colour is dark";

  // A point whose label starts where the line was.
  const int s = gs.CalcPointParams().Size;
  TCalcPoint* point = room.CalcPointList().Add();
  point->Name = QStringLiteral("Т1-1");
  point->SetPos(line.topLeft() - QPoint(s, s));
  doc.SetRoomPaints({});
  doc.ReDraw();
  const QImage withoutPoint = [&] {
    room.CalcPointList().Clear();
    doc.ReDraw();
    QImage image = doc.Layers().Main.copy();
    TCalcPoint* again = room.CalcPointList().Add();
    again->Name = QStringLiteral("Т1-1");
    again->SetPos(line.topLeft() - QPoint(s, s));
    doc.ReDraw();
    return image;
  }();
  QRect pointInk;
  for (int y = 105; y < 296; ++y)
    for (int x = 105; x < 496; ++x)
      if (doc.Layers().Main.pixel(x, y) != withoutPoint.pixel(x, y)) pointInk |= QRect(x, y, 1, 1);
  ASSERT_TRUE(pointInk.intersects(line)) << "the fixture puts the point's label on the line";
  const QRect moved = inkOf(QStringLiteral("12,5 с"));
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_FALSE(moved.intersects(pointInk)) << "the map line covers the point's label";
  EXPECT_EQ(moved.size(), line.size()) << "the whole line is drawn elsewhere";
}

TEST_F(PlanRenderTest, OnlyObjectsOnTheActiveFloorAreDrawn) {
  SetRoomLook(0x00FF00, 200);
  gs.SetDoorParams({0x0000FF, 0xFF0000, 0x008000, 255, 0xF0CAA6});
  doc.SetFloorCount(3);
  AddRectRoom(doc, Corners(100, 100, 400, 300), 0, 3);
  AddRectDoor(doc, Corners(500, 100, 520, 120), 0);
  doc.SetActiveFloor(1);
  EXPECT_EQ(MainPixel(250, 200).alpha(), 200) << "a room spanning floors 0 to 2 is on floor 1";
  EXPECT_EQ(MainPixel(510, 110).alpha(), 0) << "an opening only on its own floor";
  doc.SetActiveFloor(0);
  EXPECT_EQ(MainPixel(510, 110).alpha(), 255);
}

TEST_F(PlanRenderTest, WhileARoomIsDrawnOnlyTheOverlayChanges) {
  SetRoomLook(0x00FF00, 200);
  AddRectRoom(doc, Corners(100, 100, 200, 200));
  doc.ReDraw();
  doc.Setstate(stAddNewRoom);
  AddRectRoom(doc, Corners(300, 100, 400, 200));  // not drawn until the plan is redrawn
  doc.Drawing().EditRoom->Bounds = QPolygon({QPoint(500, 100), QPoint(600, 100), QPoint(600, 200)});
  doc.ReDraw();
  EXPECT_EQ(MainPixel(150, 150).alpha(), 200);
  EXPECT_EQ(MainPixel(350, 150).alpha(), 0) << "the plan layer was redrawn in a drawing state";
  EXPECT_EQ(OverlayPixel(590, 120).alpha(), 200) << "the outline being drawn is not on the overlay";

  doc.Drawing().EditRoom->Bounds = QPolygon({QPoint(50, 50), QPoint(50, 50)});
  doc.ReDraw();
  EXPECT_EQ(OverlayPixel(590, 120).alpha(), 0) << "the overlay was not cleared";
  EXPECT_EQ(OverlayPixel(48, 48).alpha(), 255) << "a first click shows as a small square";
  EXPECT_EQ(OverlayPixel(51, 51).alpha(), 255);
  EXPECT_EQ(OverlayPixel(52, 52).alpha(), 0);
}

TEST_F(PlanRenderTest, ScaleDarkensTheOverlayAndShowsTheSegmentInRed) {
  doc.Setstate(stSetScale);
  EXPECT_EQ(OverlayPixel(1000, 1000), QColor(0, 0, 0, 100));
  TScale& scale = doc.Scale();
  scale.Point1 = QPoint(100, 100);
  scale.Point2 = QPoint(300, 100);
  doc.ReDraw();
  EXPECT_EQ(OverlayPixel(97, 100), QColor(255, 0, 0)) << "frame around the first end";
  EXPECT_EQ(OverlayPixel(200, 100), QColor(0, 0, 0, 100)) << "segment drawn before its first end is placed";
  scale.inPoint1 = true;
  doc.ReDraw();
  EXPECT_EQ(OverlayPixel(200, 100), QColor(255, 0, 0));
  EXPECT_EQ(OverlayPixel(200, 99), QColor(255, 0, 0)) << "the segment is two pixels wide";
  EXPECT_EQ(OverlayPixel(297, 102), QColor(255, 0, 0)) << "frame around the second end";
  EXPECT_EQ(doc.state(), stSetScale);
}

}  // namespace
}  // namespace qx::test
