// The plan view composes the document's layers, the background picture and the base colour,
// maps control pixels to canvas pixels, and follows the settings.

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "app/CommandIds.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"
#include "settings/Color.h"
#include "settings/GlobalState.h"

namespace qx::test {
namespace {

// The largest difference of a colour channel between two pictures of the same size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return 256;
  int largest = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

class PlanViewTest : public MainWindowTest {
 protected:
  QColor Shown(QPoint controlPos) { return window->Scen().RenderVisible().pixelColor(controlPos); }
};

TEST_F(PlanViewTest, ShowsThePlanLayerOverTheBaseColourAndFollowsTheSettings) {
  Tf_main& w = StartSized(MakeProject(QStringLiteral("p.qxt"), 1));  // room at (100,100)-(300,250)
  EXPECT_EQ(Shown(QPoint(50, 50)), QColor(Qt::white));
  const QColor room = Shown(QPoint(200, 200));
  EXPECT_NE(room, QColor(Qt::white));
  EXPECT_EQ(room, Shown(QPoint(150, 220)));  // an even fill

  w.GState().SetBkgColor(QColorToColor(QColor(10, 20, 200)));
  w.GState().SetResampling(false);
  w.Project().New();
  EXPECT_EQ(Shown(QPoint(200, 200)), QColor(10, 20, 200));
  EXPECT_FALSE(w.Scen().SmoothResampling());
}

TEST_F(PlanViewTest, ZoomAndScrollMapControlPixelsToCanvasPixels) {
  Tf_main& w = StartSized(MakeProject(QStringLiteral("p.qxt"), 1));
  TPlanScen& scen = w.Scen();
  scen.SetZoom(2);
  scen.CentreOn(QPoint(1000, 800));
  const QPoint centre = scen.VisibleCentre();
  EXPECT_NEAR(centre.x(), 1000, 1);
  EXPECT_NEAR(centre.y(), 800, 1);
  const QPoint a = scen.ControlToCanvas(QPoint(10, 10));
  const QPoint b = scen.ControlToCanvas(QPoint(110, 210));
  EXPECT_EQ(b - a, QPoint(50, 100));

  // The room (canvas 100..300) appears twice as large at the origin.
  scen.CentreOn(QPoint(0, 0));
  EXPECT_EQ(scen.ControlToCanvas(QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(Shown(QPoint(190, 190)), QColor(Qt::white));
  EXPECT_NE(Shown(QPoint(220, 220)), QColor(Qt::white));
}

// A drag repaints only the part of the view that changed: what is on screen afterwards must be
// what a fresh composition of the whole view gives, at zoom 1 and scaled with smooth resampling.
TEST_F(PlanViewTest, DraggedRoomsShowOnScreenAsAFreshCompositionWouldAtAnyZoom) {
  Tf_main& w = StartSized(MakeProject(QStringLiteral("p.qxt"), 2, 1, 1));
  TPlanScen& scen = w.Scen();
  ASSERT_TRUE(scen.SmoothResampling());
  w.Plan().Rooms[0]->SetSelected(true);
  w.Action(QStringLiteral("TBXMove"))->trigger();
  QWidget* view = scen.viewport();
  const auto onScreen = [&] {
    QApplication::processEvents();
    const auto* screen = dynamic_cast<const QImage*>(w.backingStore()->paintDevice());
    return screen ? screen->copy(QRect(view->mapTo(&w, QPoint(0, 0)), view->size())) : QImage();
  };
  for (const double zoom : {1.0, 1.37, 0.63}) {
    scen.SetZoom(zoom);
    scen.CentreOn(QPoint(450, 330));  // scrolled at every zoom
    onScreen();
    const QPoint grip = scen.CanvasToControl(QRectF(200, 200, 0, 0)).topLeft().toPoint();
    QMouseEvent press(QEvent::MouseButtonPress, grip, view->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(view, &press);
    for (const QPoint step : {QPoint(7, 3), QPoint(30, 41), QPoint(-12, 5)}) {
      QMouseEvent move(QEvent::MouseMove, grip + step, view->mapToGlobal(grip + step), Qt::NoButton,
                       Qt::LeftButton, {});
      QApplication::sendEvent(view, &move);
      const QImage shown = onScreen();
      ASSERT_FALSE(shown.isNull());
      // Scaled, a part resampled on its own may differ from the whole by a level of rounding;
      // a part left unpainted would differ by the colours of the plan.
      EXPECT_LE(LargestChannelDifference(shown, scen.RenderVisible()), zoom == 1 ? 0 : 1)
          << "zoom " << zoom << ", step to " << step.x() << "," << step.y();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, grip, view->mapToGlobal(grip), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(view, &release);
  }
}

TEST_F(PlanViewTest, BackgroundPictureLoadsBehindThePlanAndGoesAway) {
  Tf_main& w = StartSized();
  const QString picture = Path(QStringLiteral("plan.png"));
  QImage green(400, 300, QImage::Format_RGB32);
  green.fill(QColor(0, 160, 0));
  ASSERT_TRUE(green.save(picture));

  prompts.openNames.push_back(picture);
  w.Action(QStringLiteral("TBLoadShem"))->trigger();
  ASSERT_TRUE(w.Plan().GetActiveFloorObj().IsBackgImgExists());
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_FALSE(w.Action(QStringLiteral("TBLoadShem"))->isChecked());
  QApplication::processEvents();
  const QPoint middle(w.Scen().viewport()->width() / 2, w.Scen().viewport()->height() / 2);
  EXPECT_EQ(Shown(middle), QColor(0, 160, 0));
  EXPECT_EQ(Shown(middle + QPoint(230, 0)), QColor(Qt::white));  // placed 400 wide around the centre

  w.Action(QStringLiteral("TBDelShem"))->trigger();
  EXPECT_FALSE(w.Plan().GetActiveFloorObj().IsBackgImgExists());
  EXPECT_EQ(Shown(middle), QColor(Qt::white));

  w.Action(QStringLiteral("NUndo"))->trigger();
  EXPECT_EQ(Shown(middle), QColor(0, 160, 0));
}

TEST_F(PlanViewTest, AProjectWithABackgroundShowsItWhenOpened) {
  const QString picture = Path(QStringLiteral("plan.png"));
  QImage green(400, 300, QImage::Format_RGB32);
  green.fill(QColor(0, 160, 0));
  ASSERT_TRUE(green.save(picture));
  TGraphicQX doc;
  ASSERT_TRUE(doc.Background().LoadFromFile(picture));
  doc.GetActiveFloorObj().Location = {0, 0, 400, 300};
  const QString project = Path(QStringLiteral("p.qxt"));
  SaveProject2File(doc, project);

  StartSized(project);
  EXPECT_EQ(Shown(QPoint(20, 20)), QColor(0, 160, 0));
  EXPECT_EQ(Shown(QPoint(420, 20)), QColor(Qt::white));
}

TEST_F(PlanViewTest, APictureThatDoesNotDecodeIsRefusedAndTheFloorKeepsNoBackground) {
  Tf_main& w = StartSized();
  const QString notPicture = Path(QStringLiteral("plan.png"));
  QFile file(notPicture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an image");
  file.close();
  prompts.openNames.push_back(notPicture);
  w.PlanCommands().LoadBackground();
  EXPECT_EQ(prompts.informed.size(), 1);
  EXPECT_FALSE(w.Plan().GetActiveFloorObj().IsBackgImgExists());
  EXPECT_TRUE(w.Scen().BackgroundPicture().isNull());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PlanViewTest, BackgroundFollowsTheActiveFloor) {
  Tf_main& w = StartSized();
  const QString picture = Path(QStringLiteral("plan.png"));
  QImage red(200, 200, QImage::Format_RGB32);
  red.fill(QColor(200, 0, 0));
  ASSERT_TRUE(red.save(picture));
  prompts.openNames.push_back(picture);
  w.PlanCommands().LoadBackground();
  w.PlanCommands().AddFloor();
  w.SelectFloor(1);
  EXPECT_TRUE(w.Scen().BackgroundPicture().isNull());
  w.SelectFloor(0);
  EXPECT_FALSE(w.Scen().BackgroundPicture().isNull());
}

// ---- undo and floor pictures ----

TEST_F(MainWindowTest, UndoAndRedoCommandsAreEnabledByTheHistory) {
  Tf_main& w = Start();
  QAction* undo = w.Action(QStringLiteral("NUndo"));
  QAction* redo = w.Action(QStringLiteral("NRendo"));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  w.PlanCommands().AddFloor();
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(w.Plan().FloorCount(), 1);
  EXPECT_EQ(w.FloorSelector().count(), 1);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_EQ(w.Plan().FloorCount(), 2);
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(MainWindowTest, CutAndPasteThroughTheEditMenuMoveRoomsToTheActiveFloor) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 2, 2));
  w.Action(QStringLiteral("TBXSelectAll"))->trigger();
  w.Action(QStringLiteral("NCut"))->trigger();
  ASSERT_EQ(w.Plan().Rooms.size(), 2u);  // floor 1's rooms are left
  w.SelectFloor(1);
  w.Action(QStringLiteral("TBXPaste"))->trigger();
  ASSERT_EQ(w.Plan().Rooms.size(), 4u);
  for (const auto& room : w.Plan().Rooms) EXPECT_EQ(room->Floor(), 1);
  w.Action(QStringLiteral("NCopy"))->trigger();  // the two pasted rooms are selected
  w.Action(QStringLiteral("TBXPaste"))->trigger();
  EXPECT_EQ(w.Plan().Rooms.size(), 6u);
  EXPECT_EQ(w.StatusPanelTexts().value(1), QStringLiteral(" Помещений: 6"));
}

TEST_F(MainWindowTest, ExportWritesTheCurrentFloorOrEveryFloorAndReportsAnUnknownFormat) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 1, 2));
  prompts.saveNames.push_back(Path(QStringLiteral("floor.png")));
  w.Action(QStringLiteral("tbxiExportCurrent"))->trigger();
  const QImage floor(Path(QStringLiteral("floor.png")));
  EXPECT_EQ(floor.size(), w.Plan().GetFloorContentRect().size());

  prompts.saveNames.push_back(Path(QStringLiteral("house.bmp")));
  w.Action(QStringLiteral("tbxiExportAll"))->trigger();
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("house0.bmp"))));
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("house1.bmp"))));
  EXPECT_TRUE(prompts.informed.isEmpty());

  prompts.saveNames.push_back(Path(QStringLiteral("floor.xyz")));
  w.PlanCommands().ExportFloors(false);
  EXPECT_EQ(prompts.informed.size(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The dialog offers every format Qt can write, also those of the image plugins.
  prompts.saveNames.push_back(Path(QStringLiteral("floor.tiff")));
  w.PlanCommands().ExportFloors(false);
  const QStringList filters = prompts.saveFilters.constLast().split(QStringLiteral(";;"));
  EXPECT_TRUE(filters.value(0).startsWith(QStringLiteral("Картинки ("))) << filters.value(0).toStdString();
  for (const QByteArray& format : QImageWriter::supportedImageFormats())
    EXPECT_TRUE(filters.value(0).contains(QStringLiteral("*.") + QString::fromLatin1(format)))
        << format.toStdString();
  EXPECT_TRUE(filters.contains(QStringLiteral("TIFF (*.tiff)")));
  EXPECT_EQ(QImageReader(Path(QStringLiteral("floor.tiff"))).format(), "tiff");
  EXPECT_EQ(prompts.informed.size(), 1);
}

TEST_F(MainWindowTest, DamagedBackgroundIsReportedOnceOnOpeningAndOnceOnUndo) {
  TGraphicQX doc;
  doc.GetActiveFloorObj().SetSourceBackgImg(QByteArray("\x89PNG but not a picture"));
  doc.GetActiveFloorObj().SourceBackgImgFileName = QStringLiteral("plan.png");
  const QString project = Path(QStringLiteral("damaged.qxt"));
  SaveProject2File(doc, project);

  Tf_main& w = Start(project);
  EXPECT_EQ(prompts.informed.size(), 1) << prompts.informed.join(u'|').toStdString();
  w.Action(cmd::kAddFloor)->trigger();
  w.Action(QStringLiteral("NUndo"))->trigger();
  EXPECT_EQ(prompts.informed.size(), 2) << prompts.informed.join(u'|').toStdString();
  EXPECT_EQ(w.Plan().FloorCount(), 1);
}

}  // namespace
}  // namespace qx::test
