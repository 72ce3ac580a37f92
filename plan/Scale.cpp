#include "plan/Scale.h"

#include <QLocale>
#include <cmath>

#include "common/FloatUtils.h"
#include "plan/ScaleLengthDialog.h"

namespace qx {

void TScale::CalcScale() {
  // In doubles: a stored file may hold ends anywhere in the int range, whose squared distance
  // does not fit 64 bits; for ends on the canvas the result is the same exact integer sum.
  const double dx = double(Point1.x()) - Point2.x();
  const double dy = double(Point1.y()) - Point2.y();
  const double d = std::sqrt(dx * dx + dy * dy);
  Scale = d <= 0 ? 0.0 : Length / d;
}

void TScale::Update(IScaleLengthDialog* dialog) {
  Draw();
  if (!inSet || !dialog) return;
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  const std::optional<QString> answer = dialog->AskLength(locale.toString(Length, 'g', 15));
  if (!answer) {
    inSet = false;
    inPoint1 = false;
    Length = 0;
    Scale = 0;
    return;
  }
  // Converted before anything is stored, so a bad text leaves the scale untouched.
  const double length = TextToFloat(NormalizeNumberText(*answer));
  Length = length;
  CalcScale();
}

void TScale::assign(const TScale& source) {
  Point1 = source.Point1;
  Point2 = source.Point2;
  Length = source.Length;
  Scale = source.Scale;
  inSet = source.inSet;
  inPoint1 = source.inPoint1;
  scen = source.scen;
}

}  // namespace qx
