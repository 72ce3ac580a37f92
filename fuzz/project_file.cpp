// The project file reader over any bytes (every version, with background pictures). A refused
// file leaves the document an empty plan; an accepted one writes a file that reads back to the
// same bytes.

#include "fuzz/FuzzSupport.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"

namespace {

bool IsEmptyPlan(const qx::TGraphicQX& doc) {
  return doc.Rooms.empty() && doc.Doors.empty() && doc.FloorCount() == 1 && doc.SavedFileName.isEmpty() &&
         !doc.NeedSave();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = qx::fuzz::Bytes(data, size);
  qx::TGraphicQX doc;
  try {
    qx::LoadProjectFromBytes(doc, bytes, QStringLiteral("fuzz.qxt"));
  } catch (const qx::EProjectFileError&) {
    QX_FUZZ_CHECK(IsEmptyPlan(doc));
    return 0;
  }
  const QByteArray saved = qx::ProjectFileBytes(doc);
  qx::TGraphicQX again;
  qx::LoadProjectFromBytes(again, saved, QStringLiteral("again.qxt"));
  QX_FUZZ_CHECK(qx::ProjectFileBytes(again) == saved);
  return 0;
}
