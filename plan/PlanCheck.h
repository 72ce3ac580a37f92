#pragma once

#include <QString>
#include <optional>

namespace qx {

class TPlanData;
class TPlanHandOver;
class TQxPolygonObject;

// What is wrong with a plan, as a sentence for the user, and the object to show with it.
struct TPlanProblem {
  TQxPolygonObject* Object = nullptr;  // nullptr when the problem is no single object's
  QString Text;
};

// The check a plan must pass before it is calculated. It stops at the first problem.
class TPlanCheck {
 public:
  TPlanCheck(const TPlanData& data, const TPlanHandOver& handOver) : FData(data), FHandOver(handOver) {}

  std::optional<TPlanProblem> FirstProblem() const;
  // A room over several floors must be at least as high as the highest one-floor rooms of
  // those floors together.
  std::optional<TPlanProblem> ManyFloorHeightProblem() const;

  // "1, 2, 3" for 1 and 3; empty when b < a.
  static QString FloorRangeText(int a, int b);

 private:
  const TPlanData& FData;
  const TPlanHandOver& FHandOver;
};

}  // namespace qx
