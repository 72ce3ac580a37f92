// A DXF drawing over any bytes: it is read through OGR or refused with EDrawingError, and its
// header's unit is read or not; what is read is a drawing whose paths and texts name its layers.

#include "drawing/VectorDrawing.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = qx::fuzz::Bytes(data, size);
  (void)qx::DxfHeaderUnit(bytes);
  qx::TVectorDrawing drawing;
  try {
    drawing = qx::ReadVectorDrawing(bytes, QStringLiteral("fuzz.dxf"));
  } catch (const qx::EDrawingError&) {
    return 0;
  }
  for (const qx::TDrawingPath& path : drawing.Paths)
    QX_FUZZ_CHECK(path.Layer >= 0 && path.Layer < drawing.Layers.size());
  for (const qx::TDrawingText& text : drawing.Texts)
    QX_FUZZ_CHECK(text.Layer >= 0 && text.Layer < drawing.Layers.size());
  (void)drawing.Extent();
  return 0;
}
