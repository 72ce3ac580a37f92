#pragma once

#include <QPoint>

class QImage;

namespace qx {

class IScaleLengthDialog;

// The drawing scale of one floor: a segment of known length marked on the plan.
class TScale {
 public:
  explicit TScale(QImage* ascen = nullptr) : scen(ascen) {}

  QPoint Point1;
  QPoint Point2;
  double Length = 0;       // m, as entered; 0 when no scale is set
  double Scale = 0;        // metres per pixel; 0 when no scale is set
  bool inSet = false;      // both ends placed, the length was asked for
  bool inPoint1 = false;   // the first end is placed
  QImage* scen = nullptr;  // surface the segment is drawn on, not owned

  // Scale = Length / segment length; 0 when the ends coincide.
  void CalcScale();

  // With both ends placed, asks for the length: acceptance stores it and recomputes the
  // scale, cancel clears the scale. A text that is no number throws EConvertError and leaves
  // the scale as it was. Without a dialog (headless use) nothing is asked.
  void Update(IScaleLengthDialog* dialog);

  void assign(const TScale& source);

  // The darkened surface with the segment's ends and, once the first end is placed, the
  // segment (PlanRenderer.cpp).
  void Draw() const;
};

}  // namespace qx
