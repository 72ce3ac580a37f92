#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qx {

class TPlanData;
class TPlanHandOver;
class TQxPolygonObject;

// What is wrong with a plan, as a sentence for the user, and the object to show with it.
struct TPlanProblem {
  TQxPolygonObject* Object = nullptr;  // nullptr when the problem is no single object's
  QString Text;
};

// The check a plan must pass before it is calculated with the fire in a given room (the
// document's fire room is not read). It stops at the first problem.
class TPlanCheck {
 public:
  TPlanCheck(const TPlanData& data, const TPlanHandOver& handOver) : FData(data), FHandOver(handOver) {}

  std::optional<TPlanProblem> FirstProblem(int fireRoom) const;
  // The first problem of the plan calculated with the fire in each of `fireRooms` in turn
  // (a sweep, a study); none: the plan with no fire room.
  std::optional<TPlanProblem> FirstProblem(const std::vector<int>& fireRooms) const;
  // The same check of a plan calculated without a fire (the evacuation's routes and times
  // alone): everything but the fire room.
  std::optional<TPlanProblem> FirstProblemWithoutFire() const;
  // A room over several floors must be at least as high as the highest one-floor rooms of
  // those floors together.
  std::optional<TPlanProblem> ManyFloorHeightProblem() const;

  // "1, 2, 3" for 1 and 3; empty when b < a.
  static QString FloorRangeText(int a, int b);

 private:
  // What does not depend on the fire room: rooms, openings, the parameters.
  std::optional<TPlanProblem> RoomsOpeningsAndParametersProblem() const;
  std::optional<TPlanProblem> FireRoomProblem(int fireRoom) const;
  std::optional<TPlanProblem> ScaleProblem() const;

  const TPlanData& FData;
  const TPlanHandOver& FHandOver;
};

}  // namespace qx
