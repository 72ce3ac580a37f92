#include "plan/tests/ProjectFileExamples.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "params/FireParamsData.h"
#include "plan/GraphicQX.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

namespace {

// Every example draws at 20 pixels per metre.
void setScale(TFloor& floor) { SetTwentyPixelsPerMetre(floor.Scale()); }

QPolygon rect(int x0, int y0, int x1, int y1) { return QPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

TGraphicRoom& room(TGraphicQX& doc, const QString& name, QPolygon outline, int floor = 0, int floorCount = 1,
                   double height = 3) {
  auto r = std::make_unique<TGraphicRoom>(&doc.Layers().Main, &doc);
  r->SetName(name);
  r->Bounds = outline;
  r->SetFloor(floor);
  r->activeFloorCount = floorCount;
  r->Height = height;
  r->StartLux = doc.ModelParams.DefaultRoomStartLux;
  r->Gd = 0;
  r->hr = doc.ModelParams.DefaultRoomHr;
  doc.Rooms.push_back(std::move(r));
  return *doc.Rooms.back();
}

// A door 0.8 m wide (16 px) across a wall: vertical walls at x, horizontal ones at y.
void doorAcrossVerticalWall(TGraphicQX& doc, int x, int y, int floor = 0) {
  auto d = std::make_unique<TGraphicDoor>(&doc.Layers().Main, &doc, ptDoor);
  d->Bounds = rect(x - 5, y, x + 5, y + 16);
  d->SetFloor(floor);
  d->Height = doc.ModelParams.DefaultDoorHeight;
  d->Width = doc.ModelParams.DefaultDoorWidth;
  d->opened_percent = 100;
  doc.Doors.push_back(std::move(d));
}

void doorAcrossHorizontalWall(TGraphicQX& doc, int x, int y, int floor = 0) {
  doorAcrossVerticalWall(doc, 0, 0, floor);
  doc.Doors.back()->Bounds = rect(x, y - 5, x + 16, y + 5);
}

// A window 1.2 m wide in an outer wall: its corners lie in one room only.
void windowInHorizontalWall(TGraphicQX& doc, int x, int y, int floor = 0) {
  auto d = std::make_unique<TGraphicDoor>(&doc.Layers().Main, &doc, ptWindow);
  d->Bounds = rect(x, y - 5, x + 24, y + 5);
  d->SetFloor(floor);
  d->Height = 1.5;
  d->Width = 1.2;
  d->Bottom = doc.ModelParams.DefaultWindowBottom;
  d->Tv = doc.ModelParams.DefaultTv;
  d->opened_percent = 100;
  doc.Doors.push_back(std::move(d));
}

void point(TGraphicRoom& r, const QString& name, QPoint pos, double hr = 1.7) {
  TCalcPoint* p = r.CalcPointList().Add();
  p->Name = name;
  p->SetPos(pos);
  p->Hr = hr;
}

// The fire load parameters of one typical load of the reference tables.
void useTypicalLoad(TGraphicQX& doc, int id) {
  for (const fireparams::TavrinRow& row : fireparams::TavrinRows()) {
    if (row.ID != id) continue;
    TModelParams& p = doc.ModelParams;
    p.Qn = row.Q * 1e6;
    p.Vlin = row.Vl;
    p.PSIud_orig = row.Fud;
    p.D = row.Dm;
    p.Lo2 = row.Lo2;
    p.Li = {row.CO, row.CO2, row.HCl};
    p.Nu = 0.95;
    p.GorNagruzkaText = QString::fromUtf8(row.Name);
    doc.SetGorNagruzkaId(id);
  }
}

std::unique_ptr<TGraphicQX> office() {
  auto doc = std::make_unique<TGraphicQX>();
  setScale(*doc->FloorList()[0]);
  useTypicalLoad(*doc, 9);
  TGraphicRoom& corridor = room(*doc, "Коридор", rect(100, 300, 700, 360));
  room(*doc, "Кабинет 1", rect(100, 180, 300, 300));
  room(*doc, "Кабинет 2", rect(300, 180, 500, 300));
  room(*doc, "Переговорная", rect(500, 180, 700, 300));
  TGraphicRoom& lobby = room(*doc, "Приемная", rect(100, 360, 300, 480));
  for (int x : {180, 380, 580}) doorAcrossHorizontalWall(*doc, x, 300);
  doorAcrossHorizontalWall(*doc, 180, 360);
  doorAcrossVerticalWall(*doc, 100, 400);  // exit from the reception
  for (int x : {190, 390, 590}) windowInHorizontalWall(*doc, x, 180);
  point(corridor, "1", QPoint(380, 320));
  point(corridor, "2", QPoint(150, 320), 1.5);
  point(lobby, "3", QPoint(120, 410));
  doc->SetFireRoom(2);
  doc->SetNeedSave(false);
  return doc;
}

std::unique_ptr<TGraphicQX> atrium() {
  auto doc = std::make_unique<TGraphicQX>();
  doc->addFloor();
  for (int f = 0; f < 2; ++f) setScale(*doc->FloorList()[f]);
  doc->FloorList()[0]->Name = "Первый этаж";
  doc->FloorList()[1]->Name = "Второй этаж";
  useTypicalLoad(*doc, 11);
  room(*doc, "Атриум", rect(100, 100, 300, 300), 0, 2, 6.5);
  room(*doc, "Холл", rect(300, 100, 500, 300));
  room(*doc, "Кафе", rect(100, 300, 300, 420));
  TGraphicRoom& gallery = room(*doc, "Галерея", rect(300, 100, 500, 300), 1);
  room(*doc, "Офис", rect(100, 300, 300, 420), 1);
  doorAcrossVerticalWall(*doc, 300, 180);
  doorAcrossHorizontalWall(*doc, 180, 300);
  doorAcrossVerticalWall(*doc, 500, 180);  // exit from the hall
  doorAcrossVerticalWall(*doc, 300, 180, 1);
  doorAcrossHorizontalWall(*doc, 180, 300, 1);
  windowInHorizontalWall(*doc, 180, 420, 1);
  point(gallery, "Г1", QPoint(400, 200));
  point(*doc->Rooms[0], "А1", QPoint(200, 200), 4.7);  // at the gallery's working height
  doc->SetFireRoom(2);
  doc->SetNeedSave(false);
  return doc;
}

QByteArray backgroundPng() {
  QImage image(700, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 4));
  painter.drawRect(100, 100, 500, 300);
  painter.drawLine(450, 100, 450, 400);
  painter.drawLine(450, 250, 600, 250);
  painter.setPen(QPen(Qt::gray, 1));
  for (int x = 0; x < 700; x += 20) painter.drawLine(x, 0, x, 499);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::unique_ptr<TGraphicQX> warehouse() {
  auto doc = std::make_unique<TGraphicQX>();
  TFloor& floor = *doc->FloorList()[0];
  setScale(floor);
  floor.Name = "Склад";
  floor.SetSourceBackgImg(backgroundPng());
  floor.SourceBackgImgFileName = "склад.png";
  floor.Location = {0, 0, 700, 500};
  useTypicalLoad(*doc, 20);
  TGraphicRoom& hall = room(*doc, "Складское помещение", rect(100, 100, 450, 400), 0, 1, 5);
  hall.Gd = 4000;
  room(*doc, "Бытовка", rect(450, 100, 600, 250));
  room(*doc, "Тамбур", rect(450, 250, 600, 400));
  doorAcrossVerticalWall(*doc, 450, 170);
  doorAcrossVerticalWall(*doc, 450, 320);
  doorAcrossVerticalWall(*doc, 600, 320);  // exit through the vestibule
  point(hall, "1", QPoint(300, 250));
  doc->SetFireRoom(0);
  doc->SetNeedSave(false);
  return doc;
}

}  // namespace

const std::vector<ExampleProject>& ExampleProjects() {
  static const std::vector<ExampleProject> examples = {
      {"office.qxt", office},
      {"atrium.qxt", atrium},
      {"warehouse-with-background.qxt", warehouse},
  };
  return examples;
}

}  // namespace qx::test
