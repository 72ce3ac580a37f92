// qalvex-cli map PROJECT.qxt [--fire-room N] [--floor N] [--time T | --evacuation] -o OUT.(png|svg):
// the blocking map of a floor without the window: the calculation, then the rooms' states at T,
// the margins of the evacuation, or the map of blocking times, at the scale of the floor export.

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacResult.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/BlockingMapPicture.h"
#include "results/EvacMarginMap.h"
#include "results/ProjectRun.h"

namespace {

using namespace qx;

const char* const kArguments =
    "PROJECT.qxt [--fire-room N] [--floor N] [--time T | --evacuation] -o OUT.(png|svg)";
const char* const kOptions =
    "  --fire-room N  the fire in room N (counted from 1) instead of the project's fire room\n"
    "  --floor N      the floor numbered N from 1 (default: the first floor)\n"
    "  --time T       the rooms' states T seconds after the start: no smoke (the usual fill), smoke\n"
    "                 (amber), blocked (red, with the blocking time); without it the map of\n"
    "                 blocking times, from red (early) to yellow (late)\n"
    "  --evacuation   every room a route of the project's people passes, by the least margin of\n"
    "                 its people (`qalvex-cli evac`): below 0 s red, under 30 s amber, else green\n"
    "  -o OUT         the picture, PNG or SVG by the extension; its plan part has the pixels of\n"
    "                 `qalvex-cli export` of the same floor, the legend lies below it\n";

struct Options {
  QString project, out, fireRoom;
  std::optional<int> floor;  // 1-based
  std::optional<double> time;
  bool evacuation = false;
};

std::optional<QString> parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool valued = a == "--fire-room" || a == "--floor" || a == "--time" || a == "-o";
    if (valued && i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(a);
    bool ok = true;
    if (a == "--fire-room") {
      o.fireRoom = args[++i];
    } else if (a == "--floor") {
      o.floor = args[++i].toInt(&ok);
      if (!ok || *o.floor < 1)
        return QStringLiteral("--floor takes a floor number from 1, not \"%1\"").arg(args[i]);
    } else if (a == "--time") {
      o.time = args[++i].toDouble(&ok);
      if (!ok || *o.time < 0)
        return QStringLiteral("--time takes a moment in seconds from 0, not \"%1\"").arg(args[i]);
    } else if (a == "--evacuation") {
      o.evacuation = true;
    } else if (a == "-o") {
      o.out = args[++i];
    } else if (a.startsWith('-') && a.size() > 1) {
      return QStringLiteral("unknown option %1").arg(a);
    } else if (o.project.isEmpty()) {
      o.project = a;
    } else {
      return QStringLiteral("unexpected argument %1").arg(a);
    }
  }
  if (o.project.isEmpty()) return QStringLiteral("no project named");
  if (o.time && o.evacuation) return QStringLiteral("--time and --evacuation are two different maps");
  if (o.out.isEmpty()) return QStringLiteral("no output picture named (-o OUT.png or -o OUT.svg)");
  const QString ext = QFileInfo(o.out).suffix().toLower();
  if (ext != "png" && ext != "svg")
    return QStringLiteral("the map is written as .png or .svg, not \"%1\"").arg(QFileInfo(o.out).fileName());
  return std::nullopt;
}

int runMap(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Options o;
  if (const auto problem = parse(args, o)) {
    err << "map: " << *problem << "\nUsage: qalvex-cli map " << kArguments << "\n" << kOptions;
    return 2;
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    err << "map: drawing plans needs the graphical Qt application\n";
    return 2;
  }
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto doc = cli::LoadProjectForCommand("map", o.project, &messages);
  if (!doc) return 2;
  const std::optional<int> fireRoom = cli::FireRoomOption(*doc, o.fireRoom, QStringLiteral("map"));
  if (!fireRoom) return 2;
  const int floor = o.floor.value_or(1) - 1;
  if (floor >= doc->FloorCount()) {
    err << "map: the project has " << doc->FloorCount() << " floor(s), there is no floor " << *o.floor
        << "\n";
    return 2;
  }
  if (o.time && *o.time > doc->ModelParams.Tmodel) {
    err << "map: --time takes a moment from 0 to the modelled " << doc->ModelParams.Tmodel << " s, not "
        << *o.time << "\n";
    return 2;
  }
  const TRunPreparation prepared = PrepareRun(*doc, TRunFireRooms::One(*fireRoom));
  if (!prepared.Ready()) {
    QString text = prepared.Problem().Text;
    // The map says only the first line of the refusal without the completeness of combustion.
    if (prepared.Problem().Source == TRunProblemSource::NoCompleteness)
      text = text.section(QStringLiteral("\r\n"), 0, 0);
    err << "map: " << cli::ForTerminal(text) << "\n";
    return 1;
  }
  try {
    const TProjectRun run = RunProjectCalculation(prepared.Input());
    if (!run.Error.isEmpty()) {
      err << "map: " << cli::ForTerminal(run.Error) << "\n";
      return 1;
    }
    const TBlockingMap map(BlockingTimelineOf(run.Result));
    TBlockingMapView view = o.time ? StateView(map, *o.time) : BlockingTimeView(map);
    if (o.evacuation) {
      const TEvacPreparation evac = PrepareEvacuation(*doc);
      if (const auto* problem = std::get_if<TRunProblem>(&evac)) {
        err << "map: " << cli::ForTerminal(problem->Text) << "\n";
        return 1;
      }
      const TEvacInput& input = std::get<TEvacInput>(evac);
      const TEvacResult routes = ComputeEvacuation(input);
      const TEvacCheck check =
          CheckEvacuation(routes, input, BlockingOfRun(run.Result.Summary(), run.Result.ModelParams));
      view = EvacMarginView(int(doc->Rooms.size()), routes, check, *fireRoom);
    }
    doc->SetFireRoom(*fireRoom);  // the picture marks the room the fire was calculated in
    SaveBlockingMap(*doc, floor, view, o.out);
    out << o.out << "\n";
    return 0;
  } catch (const EFloorExportError& e) {
    err << "map: " << e.message() << "\n";
  } catch (const std::exception& e) {
    err << "map: " << cli::ForTerminal(QString::fromUtf8(e.what())) << "\n";
  }
  return 2;
}

const qx::cli::Registration reg{"map", kArguments,
                                "calculate a project and draw a floor's blocking map: the rooms' states at a "
                                "moment, their blocking times or the evacuation's margins, as PNG or SVG",
                                &runMap, kOptions};

}  // namespace
