#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

#include "drawing/DrawingPlacement.h"
#include "drawing/VectorDrawing.h"

namespace qx {

// The paths and texts of the chosen layers (all when `layers` is empty) as black lines one
// pixel wide on white, of the placement's picture size.
QImage DrawVectorDrawing(const TVectorDrawing& drawing, const std::vector<bool>& layers,
                         const TDrawingPlacement& placement);

// The picture as the bytes of a PNG file, in shades of grey.
QByteArray PngBytes(const QImage& picture);

}  // namespace qx
