#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "engine/EngineResult.h"

// A finished calculation made by hand: rooms with result histories filled from a function of
// the result point's time, so each test shows exactly the values its case needs.
namespace qx::test {

struct HandMadeRun {
  std::unique_ptr<TEngineResult> zm = std::make_unique<TEngineResult>();

  // Result points every `secondsPerPoint` seconds, `points` of them (ResultPoints = points - 1).
  HandMadeRun(double secondsPerPoint, int points, int tmodel = 100) {
    zm->ModelParams = TModelParams::NewDocumentDefaults();
    zm->ModelParams.step = 0.5;
    zm->StepsInPoint = static_cast<int>(secondsPerPoint / 0.5);
    zm->ResultPoints = points - 1;
    zm->ModelParams.Tmodel = tmodel;
    zm->ochag_room = 0;  // room 0 is the fire room unless a test says otherwise
    FPoints = points;
  }

  // Adds a room (with `calcPoints` points named "1", "2", ...) and returns its index.
  int AddRoom(const QString& name, int calcPoints = 0, double area = 20, double height = 3) {
    auto room = std::make_unique<TRoom>();
    for (int k = 0; k <= calcPoints; ++k) {
      auto data = std::make_unique<TRoomData>();
      data->name = name;
      data->FS = area;
      data->Fp = 18;
      data->Height = height;
      data->hr = 1.7;
      data->IsCalcPoint = k > 0;
      data->IsOchag = zm->RoomCount() == zm->ochag_room;
      data->CalcPointName = k > 0 ? QString::number(k) : QString();
      data->iParams_res.resize(static_cast<std::size_t>(FPoints));
      for (double* t : {&data->t_OFP_T, &data->t_OFP_L, &data->t_OFP_RoO2, &data->t_OFP_q,
                        &data->t_OFP_Roi[0], &data->t_OFP_Roi[1], &data->t_OFP_Roi[2]})
        *t = zm->ModelParams.Tmodel;
      data->in_report = true;
      if (k > 0) room->CalcPointList().push_back({data->CalcPointName, 1.7});
      room->DataList().push_back(std::move(data));
    }
    zm->Room.push_back(std::move(room));
    return zm->RoomCount() - 1;
  }

  // Opening from room r1 to r2 (r1 == r2: to the outside); call after all rooms are added.
  void AddProem(int r1, int r2, double width, double height, int openPercent) {
    const auto n = static_cast<std::size_t>(zm->RoomCount());
    zm->Proems.resize(n);
    AddProemToMatrix(zm->Proems, r1, r2, height, width, 0, 0, 0, openPercent, 0);
  }

  void SetFireRoom(int r) {
    zm->ochag_room = r;
    for (int i = 0; i < zm->RoomCount(); ++i)
      for (auto& d : zm->Room[static_cast<std::size_t>(i)]->DataList()) d->IsOchag = i == r;
  }

  TRoomData& Data(int r, int k = 0) { return zm->Room[static_cast<std::size_t>(r)]->GetItem(k); }

  double TimeOf(int j) const { return double(j * zm->StepsInPoint) * zm->ModelParams.step; }

  // Sets every result point of a set from f(time, record).
  void Fill(int r, int k, const std::function<void(double, TiParams&)>& f) {
    auto& res = Data(r, k).iParams_res;
    for (std::size_t j = 0; j < res.size(); ++j) f(TimeOf(static_cast<int>(j)), res[j]);
  }

 private:
  int FPoints = 0;
};

// A temporary folder with the report's title files header1 to header3 (TReport::TitleFolder),
// each holding `text` followed by its own name, so a report shows which one it took.
struct TTitleFolder : QTemporaryDir {
  explicit TTitleFolder(const QByteArray& text = "{\\pard title\\par}") {
    for (const char* name : {"header1", "header2", "header3"}) {
      QFile file(filePath(name));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
      file.write(text + name);
    }
  }
};

}  // namespace qx::test
