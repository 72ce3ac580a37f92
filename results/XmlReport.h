#pragma once

#include <QString>

#include "results/ReportSources.h"
#include "results/XmlDocument.h"
#include "settings/SettingsRecords.h"

namespace qx {

class TEngineResult;
class TGraphicQX;

// The XML result report (".qxrep") from which a separate tool assembles a common report out of
// several calculations; the short variant carries only the room and opening size tables.
class TQxXmlReport {
 public:
  TQxXmlReport(const TEngineResult& AResult, const TGraphicQX& AGraphicQX, bool AIsShort);

  IFloorPictures* Floors = nullptr;  // no floor pictures without it
  IChartPictures* Charts = nullptr;  // no chart sections without it
  bool AllGraphicInOneChart = false;

  // Replaces the file; throws EReportError naming it when it cannot be written.
  void GenerateReport(const QString& FileName, const TReportParams& ReportParams);
  void GenerateReport(TXmlDocument& Xml, const TReportParams& ReportParams);

 private:
  void WriteSourceData(TXmlElement& root);
  void WriteRoomProemSizeRtf(TXmlElement& root, bool withPersonCountColumn);
  void WriteTableResult(TXmlElement& root);
  void WriteFloorImages(TXmlElement& root);
  void WriteReportRtf(TXmlElement& root, const TReportParams& options);

  const TEngineResult& FResult;
  const TGraphicQX& FGraphicQx;
  bool FIsShort;
};

// The source-data report (".qxrepsrc"): the size tables straight from the plan, without a
// calculation.
class TQxXmlSouceReport {
 public:
  explicit TQxXmlSouceReport(const TGraphicQX& AGraphicQX) : FGraphicQX(AGraphicQX) {}

  IFloorPictures* Floors = nullptr;

  void GenerateReport(const QString& FileName);
  void GenerateReport(TXmlDocument& Xml);
  void TableRoomProemSizeRtf(TXmlElement& AParentNode, bool AIsShowPersonCountColumn);

 private:
  const TGraphicQX& FGraphicQX;
};

// How a calculation's XML report is written, alike from the viewer's controls and from the
// command line's arguments.
struct TXmlReportOptions {
  bool IsShort = false;  // only the size tables with the floor plans (".qxrepsrc")
  TReportParams Params;  // what the full report's RTF part shows
  bool AllGraphicInOneChart = false;
};

// Floor plans are drawn only in a program with a QGuiApplication.
bool CanDrawFloorPictures();

// Writes the XML report of a finished calculation of `plan` to `fileName`, with the floor plans
// whenever they can be drawn and the chart pictures of `charts` (none when null). The viewer and
// the command line both write through here. Throws EReportError naming the file when it cannot
// be written.
void WriteXmlReport(const TEngineResult& result, TGraphicQX& plan, const QString& fileName,
                    const TXmlReportOptions& options, IChartPictures* charts);

// Writes the source-data report of `plan`, with the floor plans whenever they can be drawn.
void WriteXmlSourceReport(TGraphicQX& plan, const QString& fileName);

}  // namespace qx
