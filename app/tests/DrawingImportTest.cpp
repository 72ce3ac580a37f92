// "Подложка → Импорт чертежа...": the command on the window's plan and the dialog's choices.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/DrawingImportDialog.h"
#include "app/tests/AppTestSupport.h"
#include "common/FloatUtils.h"
#include "drawing/tests/DxfText.h"

namespace qx::test {
namespace {

// Two rooms of 4 x 3 m in metres, and a line of another layer.
QString WriteDrawing(const QTemporaryDir& dir) {
  // The drawing spans x -1 to 9 and y -1 to 4, which is 10 by 5 m; without the axis line it is 0
  // to 8 by 0 to 4, or 8 by 4 m. The text at (1, 1) lies inside the first rectangle and gives that
  // room its name. The last polyline is left open so that the import has something to skip.
  return TDxfText(6)
      .Rect("Помещения", 0, 0, 4, 3)
      .Rect("Помещения", 4, 0, 8, 3)
      .Text("Помещения", {1, 1}, 0.3, QStringLiteral("Холл"))
      .Line("Оси", {-1, -1}, {9, -1})
      .Polyline("Помещения", {{0, 4}, {2, 4}}, false)
      .Save(dir, "plan.dxf");
}

TEST_F(MainWindowTest, ImportDrawingPutsItOnTheActiveFloorAndTellsWhatWasSkipped) {
  Tf_main& w = Start();
  prompts.openNames.push_back(WriteDrawing(dir));
  TDrawingImportOptions options;
  options.RoomsLayer = QStringLiteral("Помещения");
  // Stands in for the user's answer to the import dialog, so the command runs through without
  // showing it.
  prompts.drawingImport = options;
  w.Action(QStringLiteral("TBImportDrawing"))->trigger();
  // The open polyline is on the rooms' layer too, yet it becomes no room: it is counted in the
  // message checked at the end.
  ASSERT_EQ(w.Plan().Rooms.size(), 2u);
  EXPECT_EQ(w.Plan().Rooms[0]->GetName(), QStringLiteral("Холл"));
  EXPECT_TRUE(w.Plan().GetActiveFloorObj().IsBackgImgExists());
  // Metres per pixel: the 4 m side of a room takes 400 pixels.
  EXPECT_DOUBLE_EQ(w.Plan().Scale().Scale, 0.01);
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Незамкнутых полилиний пропущено: 1.")});
}

TEST_F(MainWindowTest, DamagedDrawingIsRefusedAndThePlanStaysAsItWas) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt")));
  // In DXF, group code 10 holds the x of a line's start point, and "xx" can't be read as a number.
  const QString damaged =
      TDxfText::SaveBytes(dir, QStringLiteral("bad.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\nxx\n");
  prompts.openNames.push_back(damaged);
  // Default options count as an accepted dialog, so a plan left alone is due to the file and not
  // to a cancelled import.
  prompts.drawingImport = TDrawingImportOptions{};
  w.Action(QStringLiteral("TBImportDrawing"))->trigger();
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].startsWith(QStringLiteral("Файл \"bad.dxf\" поврежден")))
      << prompts.informed[0].toStdString();
  EXPECT_TRUE(prompts.informed[0].endsWith(QStringLiteral("Чертеж не загружен.")));
  // The project's own two rooms remain, with no background and no unsaved mark, so a failed import
  // leaves nothing half done.
  EXPECT_EQ(w.Plan().Rooms.size(), 2u);
  EXPECT_FALSE(w.Plan().GetActiveFloorObj().IsBackgImgExists());
  EXPECT_FALSE(w.Plan().NeedSave());
}

TEST_F(MainWindowTest, ImportDialogShowsScaleAndSizeAndRefusesNoLayer) {
  // Declared before the dialog that is built on it, so it is destroyed after the dialog.
  const TDrawingFile file = TDrawingFile::Open(WriteDrawing(dir));
  TDrawingImportDialog dialog(nullptr, file);
  auto* summary = dialog.findChild<QLabel*>(QStringLiteral("summary"));
  auto* layers = dialog.findChild<QListWidget*>(QStringLiteral("layers"));
  auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"));
  // The pointers are used without further checks below, so a missing control must end the test
  // here.
  ASSERT_TRUE(summary && layers && accept);
  // The expected number goes through FloatToShortText, so the check doesn't depend on how that
  // function writes decimals.
  EXPECT_TRUE(summary->text().contains(QStringLiteral("Масштаб: %1 м/пикс").arg(FloatToShortText(0.01))))
      << summary->text().toStdString();
  EXPECT_TRUE(summary->text().contains(QStringLiteral("Размер: 10 × 5 м"))) << summary->text().toStdString();
  // Without the axes the drawing is 8 m wide.
  layers->item(int(file.Vector().Layers.indexOf(QStringLiteral("Оси"))))->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(summary->text().contains(QStringLiteral("Размер: 8 × 4 м"))) << summary->text().toStdString();
  dialog.findChild<QCheckBox*>(QStringLiteral("roomsFromLayer"))->setChecked(true);
  // Only the two closed rectangles count as rooms; the open polyline of the same layer doesn't.
  EXPECT_TRUE(summary->text().contains(QStringLiteral("Помещений: 2")));
  EXPECT_TRUE(accept->isEnabled());
  // With no layer left there is nothing to import: the button is disabled and the preview gives
  // the reason in words, even though the rooms box is still ticked.
  for (int i = 0; i < layers->count(); ++i) layers->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(accept->isEnabled());
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("preview"))->text(),
            QStringLiteral("Не выбран ни один слой."));
}

}  // namespace
}  // namespace qx::test
