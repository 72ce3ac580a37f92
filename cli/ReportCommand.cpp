// qalvex-cli report PROJECT.qxt -o REPORT.rtf [options]: calculates a project and writes its
// RTF report (and, when asked, the XML result and source-data reports).

#include <unistd.h>

#include <QFileInfo>
#include <QTextStream>
#include <optional>

#include "charts/ChartPictures.h"
#include "charts/ResultChart.h"
#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "engine/EngineResult.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/EvacReport.h"
#include "results/EvacRoutePictures.h"
#include "results/PlanFloorPictures.h"
#include "results/ProjectRun.h"
#include "results/Report.h"
#include "results/XmlReport.h"

namespace {

using namespace qx;

const char* const kUsage =
    "Usage: qalvex-cli report PROJECT.qxt [-o REPORT.rtf] [--xml OUT.qxrep] [--xml-source OUT.qxrepsrc]\n"
    "  [--step SECONDS] [--minutes] [--tables] [--avg-tables] [--no-charts] [--avg-charts] [--all-in-one]\n"
    "  [--points] [--floors] [--only NAME]...\n";

struct Options {
  QString project, rtf, xml, xmlSource;
  TReportParams params;
  bool allInOne = false;
  QStringList only;
};

// Fills the options or returns the usage error.
std::optional<QString> parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const auto value = [&]() -> std::optional<QString> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "-o" || a == "--xml" || a == "--xml-source" || a == "--step" || a == "--only") {
      const auto v = value();
      if (!v) return QStringLiteral("%1 needs a value").arg(a);
      if (a == "-o")
        o.rtf = *v;
      else if (a == "--xml")
        o.xml = *v;
      else if (a == "--xml-source")
        o.xmlSource = *v;
      else if (a == "--only")
        o.only << *v;
      else {
        bool ok = false;
        o.params.ShowResStep = v->toInt(&ok);
        if (!ok || o.params.ShowResStep < 1 || o.params.ShowResStep > 20)
          return QStringLiteral("--step takes whole seconds from 1 to 20, not \"%1\"").arg(*v);
      }
    } else if (a == "--minutes")
      o.params.TbUnits = tbuMinutes;
    else if (a == "--tables")
      o.params.ShowOFPInTables = true;
    else if (a == "--avg-tables")
      o.params.ShowOFPInTables = o.params.ShowTablesOfAverageVolumeValues = true;
    else if (a == "--no-charts")
      o.params.ShowOFPInChart = false;
    else if (a == "--avg-charts")
      o.params.ShowChartsOfAverageVolumeValues = true;
    else if (a == "--all-in-one")
      o.allInOne = true;
    else if (a == "--points") {
      o.params.IncludeCalcPoints = true;
      o.params.IncludeRooms = false;
    } else if (a == "--floors")
      o.params.InsertStageImages = true;
    else if (a.startsWith('-'))
      return QStringLiteral("unknown option %1").arg(a);
    else if (o.project.isEmpty())
      o.project = a;
    else
      return QStringLiteral("more than one project: %1").arg(a);
  }
  if (o.project.isEmpty()) return QStringLiteral("no project named");
  if (o.rtf.isEmpty() && o.xml.isEmpty() && o.xmlSource.isEmpty()) return QStringLiteral("no output named");
  return std::nullopt;
}

// "Отчет: рисунок 12 из 368" on one line of the terminal, rewritten as the report advances
// (only when standard error is a terminal: a log file gets no carriage returns).
class TTerminalProgress : public IReportProgress {
 public:
  explicit TTerminalProgress(QTextStream& err) : FErr(err) {}
  ~TTerminalProgress() override {
    if (FShown) FErr << "\n" << Qt::flush;
  }
  bool Advance(int done, int total) override {
    const int percent = total > 0 ? done * 100 / total : 100;
    if (FShown && percent == FPercent && done != total) return true;
    FErr << "\r\x1b[K" << QStringLiteral("Отчет: рисунок %1 из %2 (%3%)").arg(done).arg(total).arg(percent)
         << Qt::flush;
    FShown = true;
    FPercent = percent;
    return true;
  }

 private:
  QTextStream& FErr;
  bool FShown = false;
  int FPercent = -1;
};

// Like the viewer's report list: rooms or calculation points, every one unless named.
void selectSets(TEngineResult& zm, const Options& o, QTextStream& err) {
  QStringList unmatched = o.only;
  for (const auto& room : zm.Room) {
    for (int k = 0; k < room->DataListCount(); ++k) {
      TRoomData& d = room->GetItem(k);
      const bool kindListed = k == 0 ? o.params.IncludeRooms : o.params.IncludeCalcPoints;
      const QString ownName = k == 0 ? d.name : d.CalcPointName;
      const bool named = o.only.isEmpty() || o.only.contains(d.FullName()) || o.only.contains(ownName);
      d.in_report = kindListed && named;
      if (d.in_report) {
        unmatched.removeAll(d.FullName());
        unmatched.removeAll(ownName);
      }
    }
  }
  for (const QString& name : unmatched)
    err << "warning: no " << (o.params.IncludeRooms ? "room" : "calculation point") << " named \"" << name
        << "\" in the results\n";
}

int runReport(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Options o;
  if (const auto problem = parse(args, o)) {
    err << "qalvex-cli report: " << *problem << "\n" << kUsage;
    return 2;
  }
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto loaded = cli::LoadProjectForCommand("report", o.project, &messages);
  if (!loaded) return 2;
  TGraphicQX& document = *loaded;
  try {
    TPlanFloorPictures floors(document);
    const bool canDrawPlans = CanDrawFloorPictures();
    if ((o.params.InsertStageImages || !o.xml.isEmpty() || !o.xmlSource.isEmpty()) && !canDrawPlans)
      err << "warning: floor pictures need the graphical Qt application; they are left out\n";

    if (!o.xmlSource.isEmpty()) {
      WriteXmlSourceReport(document, o.xmlSource);
      out << "Source-data report written to " << o.xmlSource << "\n";
    }
    if (o.rtf.isEmpty() && o.xml.isEmpty()) return 0;

    const TRunPreparation prepared = PrepareRun(document, TRunFireRooms::One(document.FireRoom()));
    if (!prepared.Ready()) {
      err << cli::ForTerminal(prepared.Problem().Text) << "\n";
      return 1;
    }

    TProjectRun run = RunProjectCalculation(prepared.Input());
    if (!run.Error.isEmpty()) err << "warning: " << run.Error << "\nThe report shows what was computed.\n";
    TEngineResult& zm = run.Result;
    selectSets(zm, o, err);
    TResultChart chart;
    TChartPictures charts(chart);

    if (!o.rtf.isEmpty()) {
      TReportParams p = o.params;
      p.InsertStageImages = p.InsertStageImages && canDrawPlans;
      TReport report(zm, p);
      report.Floors = &floors;
      report.Charts = &charts;
      const std::optional<TReportEvacuation> evacuation = ReportEvacuationOf(document);
      std::optional<TPlanRoutePictures> routes;
      if (evacuation) report.Evacuation = &*evacuation;
      if (canDrawPlans) report.EvacuationRoutes = &routes.emplace(document);
      std::optional<TTerminalProgress> progress;
      if (isatty(STDERR_FILENO)) report.Progress = &progress.emplace(err);
      report.GenerateReport();
      progress.reset();  // ends the progress line
      report.SaveReport(o.rtf);
      out << "Report written to " << o.rtf << "\n";
    }
    if (!o.xml.isEmpty()) {
      WriteXmlReport(zm, document, o.xml, {false, o.params, o.allInOne}, &charts);
      out << "XML report written to " << o.xml << "\n";
    }
    return run.Error.isEmpty() ? 0 : 1;
  } catch (const std::exception& e) {
    err << "qalvex-cli report: " << cli::ForTerminal(QString::fromUtf8(e.what())) << "\n";
    return 2;
  }
}

const qx::cli::Registration reg{
    "report", "PROJECT.qxt -o REPORT.rtf [--xml OUT.qxrep] [--xml-source OUT.qxrepsrc] [options]",
    "calculate the project and write its RTF report; --step N (table step, s), --minutes, --tables, "
    "--avg-tables, --no-charts, --avg-charts, --all-in-one, --points (calculation points instead of rooms), "
    "--floors (floor plans), --only NAME (repeatable; every result set unless named)",
    &runReport};

}  // namespace
