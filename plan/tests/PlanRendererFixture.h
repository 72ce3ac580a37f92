#pragma once

// A document with real settings (in a temporary INI file) and fake seams, for tests that read
// the pixels of its layers and exported pictures. Text drawing needs a QGuiApplication; the
// fixture's source file creates one for the whole test program.

#include <gtest/gtest.h>

#include <QColor>
#include <QTemporaryDir>

#include "settings/GlobalState.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

class PlanRenderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TGlobalState gs{dir.filePath(QStringLiteral("qalvex.ini"))};
  FakeSeams fakes;
  TGraphicQX doc{&gs, fakes.seams()};

  QColor MainPixel(int x, int y) const { return doc.Layers().Main.pixelColor(x, y); }
  QColor OverlayPixel(int x, int y) const { return doc.Layers().Overlay.pixelColor(x, y); }

  // Rooms without names, so that no text falls on the pixels a test reads.
  void SetRoomLook(TColor color, std::uint8_t transp, bool names = false) {
    TRoomParams params = gs.RoomParams();
    params.RoomColor = color;
    params.RoomColorTransp = transp;
    params.VisibleRoomName = names;
    gs.SetRoomParams(params);
  }
};

// Corners from (left, top) to (right, bottom) inclusive, as the rectangle tool produces them.
inline QRect Corners(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace qx::test
