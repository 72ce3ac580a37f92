#pragma once

#include <QString>

#include "results/ReportProgress.h"
#include "results/ReportSources.h"
#include "results/RtfStream.h"
#include "settings/SettingsRecords.h"

namespace qx {

class TEngineResult;
struct TReportEvacuation;

// The RTF report of one finished (or stopped) calculation: method description, source data,
// blocking times, charts, tables and floor plans.
class TReport {
 public:
  // The report options as the viewer's controls hold them; the averaged charts and tables come
  // only with the charts and tables of the hazard factors. InsertBlockingMaps is left to the
  // caller, which hands the maps over as BlockingMaps.
  TReport(const TEngineResult& AResult, const TReportParams& AParams);

  // Where the pictures come from; without charts no chart section is written, without
  // floors no floor pictures.
  IChartPictures* Charts = nullptr;
  bool AllGraphicInOneChart = false;
  IFloorPictures* Floors = nullptr;
  // The map of blocking times of every floor, each on a page of its own after the floor
  // pictures; none: no such pages.
  IFloorPictures* BlockingMaps = nullptr;
  // The evacuation of the project's people (ReportEvacuationOf), written after the blocking
  // times and checked against this run, with the storeys' routes drawn by EvacuationRoutes when
  // given; none: no evacuation section.
  const TReportEvacuation* Evacuation = nullptr;
  IRoutePictures* EvacuationRoutes = nullptr;
  // Told of every picture drawn; may cancel the report (GenerateReport then throws
  // EReportCancelled and the document is to be dropped).
  IReportProgress* Progress = nullptr;
  // Folder of the title files; the program's own (ProgramFile) unless set.
  QString TitleFolder;

  // Writes the whole document. Throws EReportError when a title file is missing or unreadable.
  void GenerateReport();
  void PasteTitle();
  // Saves the document under a new unique name in the temporary folder, for the desktop to open.
  // Returns the file name; throws EReportError when saving fails.
  QString SaveTemporaryReport() const;
  // Saves the document to the given file (replaced when it exists); throws EReportError.
  void SaveReport(const QString& fileName) const;

  const RtfStream& rtfsrc() const { return Frtfsrc; }

  // "header1", "header2" or "header3" for the calculation's plume correlation.
  static QString TitleFileName(int proizvodKol);

 private:
  void WriteSourceData();
  // A page per floor: the heading followed by the floor's name, then its picture.
  void WriteFloorPictures(IFloorPictures& floors, const QString& heading, TReportProgressCount& progress);

  RtfStream Frtfsrc;
  const TEngineResult& FResult;
  TReportParams FParams;
};

}  // namespace qx
