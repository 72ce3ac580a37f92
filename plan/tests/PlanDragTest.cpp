// Dragging redraws only where the moved objects were and are: the result must be the picture a
// whole redraw gives, names, points and the colours of the doors the rooms leave or join
// included.

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "PlanRendererFixture.h"
#include "plan/PlanRenderer.h"

namespace qx::test {
namespace {

TEST_F(PlanRenderTest, DragRedrawsTheSamePictureAsAWholeRedraw) {
  SetRoomLook(0x00A000, 80, true);
  for (int i = 0; i < 4; ++i) {
    TGraphicRoom& room = AddRectRoom(doc, Corners(50 + 150 * i, 50, 190 + 150 * i, 170));
    room.SetName(QStringLiteral("Помещение с длинным именем %1").arg(i + 1));
    TCalcPoint* point = room.CalcPointList().Add();
    point->X = 60 + 150 * i;
    point->Y = 150;
    point->Name = QStringLiteral("Точка %1").arg(i + 1);
  }
  AddRectDoor(doc, Corners(180, 100, 210, 120));  // joins rooms 1 and 2 until room 2 moves away
  AddRectDoor(doc, Corners(480, 100, 510, 120));
  doc.Setstate(stEditPosition);
  doc.ReDraw();

  fakes.view.zoom = 1;
  doc.Rooms[1]->SetSelected(true);
  doc.Doors[1]->SetSelected(true);
  struct Step {
    QPoint from, to;
  };
  for (const Step& step : {Step{QPoint(0, 0), QPoint(40, 0)}, Step{QPoint(0, 0), QPoint(3, 90)},
                           Step{QPoint(50, 50), QPoint(10, 10)}}) {
    const QImage before = doc.Layers().Main.copy();
    ASSERT_TRUE(doc.MoveSelectedByMouse(step.from, step.to));
    const QImage dragged = doc.Layers().Main.copy();
    // The view is asked to show again at least every pixel that changed.
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) {
        if (before.pixel(x, y) != dragged.pixel(x, y)) {
          ASSERT_TRUE(fakes.view.changedArea.contains(QPoint(x, y))) << "pixel " << x << "," << y;
        }
      }
    doc.ReDraw();
    EXPECT_TRUE(dragged == doc.Layers().Main) << "after the step to " << step.to.x() << "," << step.to.y();
  }
  EXPECT_EQ(doc.Rooms[1]->Bounds.boundingRect().topLeft(), QPoint(200 + 3, 50 + 50));
}

// A redraw passes over the rooms whose cheap reach misses the change: the reach must hold all a
// room draws, for narrow and wide letters, boxes of odd and even width and names wider than
// their room.
TEST_F(PlanRenderTest, ReachOfARoomHoldsAllItDraws) {
  SetRoomLook(0x00A000, 80, true);
  const TPlanInk ink(&gs, &doc.Layers().Main);
  const QString names[] = {QStringLiteral("1"), QStringLiteral("iiiiiiii"), QStringLiteral("ШШШШ ЖЖЖЖ"),
                           QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("Помещение с длинным именем 12")};
  for (const int width : {9, 10, 141}) {
    for (const QString& name : names) {
      TGraphicRoom& room = AddRectRoom(doc, Corners(100, 100, 100 + width, 160));
      room.SetName(name);
      TCalcPoint* point = room.CalcPointList().Add();
      point->X = 105;
      point->Y = 150;
      point->Name = name;
      const QRect exact = ink.Of(room);
      EXPECT_TRUE(ink.ReachOf(room).contains(exact)) << name.toStdString() << ", box width " << width;
    }
  }
}

// Outlines along the axes are drawn as a filled frame: the pixels must be those of the
// antialiased two-pixel stroke that every other outline gets, on a clear and on a painted
// surface, for thin and wide rooms and either turning direction, selected or not.
TEST_F(PlanRenderTest, RectangularOutlineGivesThePixelsOfTheStroke) {
  SetRoomLook(0x00A000, 80);
  const QRect boxes[] = {Corners(20, 20, 21, 60), Corners(20, 20, 22, 23), Corners(20, 20, 23, 24),
                         Corners(20, 20, 90, 61)};
  for (const QColor under : {QColor(Qt::transparent), QColor(40, 90, 200, 150)}) {
    for (const QRect& box : boxes) {
      for (const bool reversed : {false, true}) {
        for (const bool selected : {false, true}) {
          TGraphicRoom& room = AddRectRoom(doc, box);
          if (reversed) std::reverse(room.Bounds.begin(), room.Bounds.end());
          room.SetSelected(selected);
          QImage drawn(120, 100, QImage::Format_ARGB32_Premultiplied);
          drawn.fill(under);
          QImage stroked = drawn;
          room.Draw(drawn);

          const TShapeColors colors = RoomColors(room, gs.RoomParams());
          QPainter p(&stroked);
          p.setPen(Qt::NoPen);
          p.setBrush(colors.Fill);
          p.drawPolygon(room.Bounds, Qt::OddEvenFill);
          p.setRenderHint(QPainter::Antialiasing, true);
          QPen pen(colors.Border, 2);
          pen.setJoinStyle(Qt::MiterJoin);
          p.setPen(pen);
          p.setBrush(Qt::NoBrush);
          p.drawPolygon(room.Bounds);
          p.end();
          EXPECT_TRUE(drawn == stroked) << "box " << box.width() << "x" << box.height()
                                        << (reversed ? ", reversed" : "") << (selected ? ", selected" : "");
          doc.Rooms.pop_back();
        }
      }
    }
  }
}

// Names and labels are drawn from remembered glyphs: the pixels must be the painter's own text,
// the first time and from memory, for Cyrillic, ligatures, right-to-left and combining letters,
// tabs and line breaks, in plain and bold fonts of several sizes.
TEST(PlanTextTest, RememberedGlyphsDrawThePaintersOwnText) {
  const QString texts[] = {QStringLiteral("Помещение 123"),
                           QStringLiteral("ff fi AV Wa"),
                           QStringLiteral("עברית abc"),
                           QStringLiteral("e\u0301 ё"),
                           QStringLiteral("tab\there"),
                           QStringLiteral("a\nb"),
                           QString(QChar::LineSeparator) + QStringLiteral("x"),
                           QString()};
  for (const int size : {8, 12, 20}) {
    for (const bool bold : {false, true}) {
      QFont font;
      font.setPointSize(size);
      font.setBold(bold);
      font.setStyleStrategy(QFont::NoAntialias);
      for (const QString& text : texts) {
        QImage expected(240, 60, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(200, 40, 40, 64));
        QImage first = expected, remembered = expected;
        const QPoint topLeft(5, 7);
        {
          QPainter p(&expected);
          p.setFont(font);
          p.setPen(Qt::blue);
          p.drawText(topLeft + QPoint(0, QFontMetrics(font, &expected).ascent()), text);
        }
        for (QImage* surface : {&first, &remembered}) {
          QPainter p(surface);
          DrawPlanText(p, topLeft, text, font, Qt::blue);
        }
        EXPECT_TRUE(first == expected) << text.toStdString() << ", size " << size << (bold ? ", bold" : "");
        EXPECT_TRUE(remembered == expected) << text.toStdString() << ", size " << size << " from memory";
      }
    }
  }
}

// Uniting in pairs must give the region that adding one rectangle after another gives.
TEST(PlanTextTest, RectanglesUnitedInPairsMakeTheSameRegion) {
  std::vector<QRect> rects;
  QRegion oneByOne;
  for (int i = 0; i < 37; ++i) {
    const QRect rect((i * 37) % 200, (i * 53) % 150, 5 + (i * 11) % 60, 3 + (i * 7) % 40);
    rects.push_back(rect);
    oneByOne += rect;
    EXPECT_EQ(UniteRects(rects), oneByOne) << i + 1 << " rectangles";
  }
  rects.push_back(QRect());  // an empty one adds nothing
  EXPECT_EQ(UniteRects(rects), oneByOne);
  EXPECT_TRUE(UniteRects({}).isEmpty());
}

}  // namespace
}  // namespace qx::test
