#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CalcProgress.h"
#include "engine/ZoneMath.h"
#include "testsupport/FireLoad.h"

namespace qx::test {

// The shared solid fire load with the critical values of a new document, over 2 s.
inline TModelParams FireLoadParams() {
  TModelParams p = TModelParams::NewDocumentDefaults();
  ApplyFireLoad(p);
  p.Tmodel = 2;
  return p;
}

// A 50 m2, 3 m high fire room with a burning liquid and calculation points at the given
// heights, step 0.01 s: its layer passes 2.5 m at about 5 s, reaches 450 K at about 10 s,
// passes 1.7 m at about 12 s and the floor-level leak at about 27 s.
inline void FillLiquidFire(TZoneMath& engine, int tmodel, const TCalcPointInputList& points = {}) {
  engine.ModelParams = FireLoadParams();
  ApplyLiquidFire(engine.ModelParams);
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = tmodel;
  engine.PpS = 10;
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
  engine.AddRoom(50, 30, 3, 50, 0, 1.7, "fire", 0, false, true, points);
}

// A room without calculation points, 30 m2, 22 m perimeter, 3 m high, working height 1.7 m.
inline void AddPlainRoom(TZoneMath& engine, bool isOchag, double height = 3, double area = 30,
                         const TCalcPointInputList& points = {}, double lux = 50, double gd = 0) {
  engine.AddRoom(area, 22, height, lux, gd, 1.7, isOchag ? "Очаг" : "Комната", 0, false, isOchag, points);
}

// A door between two rooms, given from both sides as the plan translation does.
inline void AddDoor(TZoneMath& engine, int a, int b, double height = 2, double width = 0.8, double bottom = 0,
                    double tz = 0) {
  engine.AddProem(a, b, height, width, bottom, 0, tz, 100, 0);
  engine.AddProem(b, a, height, width, bottom, 0, tz, 100, 0);
}

// A progress display asked after every step: the fake clock moves a second per reading. It
// lets a test look at the engine after each step and stop the run after a given one.
class TStepProbe : public ICalcProgress {
 public:
  explicit TStepProbe(TZoneMath& engine, int stopAfter = INT_MAX) : FEngine(engine), FStopAfter(stopAfter) {
    engine.Progress = this;
    engine.TickCount = [this] { return FClock += 1001; };
  }

  std::function<void(const TZoneMath&)> onStep;  // after each step's sampling
  int maximum = -1;
  int lastPosition = -1;
  QString textIter, textTime, textIterAll, elapsed, total, remaining;
  int messageRounds = 0;

  void SetMaximum(int m) override { maximum = m; }
  bool ShouldStop() override {
    if (onStep) onStep(FEngine);
    return FEngine.Currstep >= FStopAfter;
  }
  void SetStep(int position, const QString& iter, const QString& time, const QString& all) override {
    lastPosition = position;
    textIter = iter;
    textTime = time;
    textIterAll = all;
  }
  void SetTimes(const QString& e, const QString& t, const QString& r) override {
    elapsed = e;
    total = t;
    remaining = r;
  }
  void ProcessMessages() override { ++messageRounds; }

 private:
  TZoneMath& FEngine;
  int FStopAfter;
  std::uint32_t FClock = 0;
};

inline TRoomData& Rec(TZoneMath& engine, int room, int cp = 0) { return engine.Room[room]->GetItem(cp); }

}  // namespace qx::test
