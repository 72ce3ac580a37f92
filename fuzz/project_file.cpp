// The project file reader over any bytes (every version, with background pictures). A refused
// file leaves the document as it was; an accepted one writes a file that reads back to the same
// bytes.

#include "fuzz/FuzzSupport.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A document holds two canvas-sized layers: making fresh ones for every input would spend the
  // fuzzing time on clearing memory. Each input starts from an empty plan loaded into it instead.
  static qx::TGraphicQX doc;
  static qx::TGraphicQX again;
  static const QByteArray emptyPlan = qx::ProjectFileBytes(doc);
  qx::LoadProjectFromBytes(doc, emptyPlan, QStringLiteral("empty.qxt"));

  try {
    qx::LoadProjectFromBytes(doc, qx::fuzz::Bytes(data, size), QStringLiteral("fuzz.qxt"));
  } catch (const qx::EProjectFileError&) {
    QX_FUZZ_CHECK(qx::ProjectFileBytes(doc) == emptyPlan);
    QX_FUZZ_CHECK(doc.SavedFileName.endsWith(QStringLiteral("empty.qxt")) && !doc.NeedSave());
    return 0;
  }
  const QByteArray saved = qx::ProjectFileBytes(doc);
  qx::LoadProjectFromBytes(again, saved, QStringLiteral("again.qxt"));
  if (qx::ProjectFileBytes(again) != saved) {
    // The program always reads into a fresh document (what a reused one kept from earlier
    // inputs may differ), so only a difference between fresh documents counts.
    qx::TGraphicQX freshDoc;
    qx::TGraphicQX freshAgain;
    qx::LoadProjectFromBytes(freshDoc, qx::fuzz::Bytes(data, size), QStringLiteral("fuzz.qxt"));
    const QByteArray freshSaved = qx::ProjectFileBytes(freshDoc);
    qx::LoadProjectFromBytes(freshAgain, freshSaved, QStringLiteral("again.qxt"));
    QX_FUZZ_CHECK(qx::ProjectFileBytes(freshAgain) == freshSaved);
  }
  return 0;
}
