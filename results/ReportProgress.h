#pragma once

#include "results/ReportSources.h"

// How far a report has got: pictures done of pictures to do (chart pictures and floor plans,
// the slow part of a big report), and the way to stop it.
namespace qx {

class IReportProgress {
 public:
  virtual ~IReportProgress() = default;
  // Called after every picture; returning false cancels the report.
  virtual bool Advance(int done, int total) = 0;
};

// Thrown out of GenerateReport when the progress cancelled it; nothing was written anywhere.
class EReportCancelled : public EReportError {
 public:
  EReportCancelled() : EReportError(QStringLiteral("Формирование отчета отменено")) {}
};

// The count one report keeps; every part adds what it has to do before it starts.
class TReportProgressCount {
 public:
  explicit TReportProgressCount(IReportProgress* sink) : FSink(sink) {}
  void AddToDo(int pictures) { FTotal += pictures; }
  // One picture done; throws EReportCancelled when the user asked to stop.
  void PictureDone() {
    ++FDone;
    if (FSink && !FSink->Advance(FDone, FTotal)) throw EReportCancelled();
  }

 private:
  IReportProgress* FSink;
  int FDone = 0;
  int FTotal = 0;
};

}  // namespace qx
