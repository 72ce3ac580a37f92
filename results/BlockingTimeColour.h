#pragma once

#include <QColor>

namespace qx {

// The colour of a blocking time on the scale the sweep's matrix and the blocking map share:
// red at 0 s through orange to yellow just before `tmodel`. A time of `tmodel` or later was not
// reached: an invalid QColor, so the place keeps its plain look.
QColor BlockingTimeColour(double time, int tmodel);

}  // namespace qx
