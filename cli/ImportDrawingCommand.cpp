// qalvex-cli import-drawing PROJECT.qxt DRAWING --floor N [...] -o OUT.qxt: an architect's
// drawing (DXF, DWG, PDF) as a floor's background, with its scale and the rooms of a layer.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "drawing/DrawingImport.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"

namespace {

using namespace qx;

// Both the usage printed by runImportDrawing and the registration use this string, so an option
// added to parse has to be named here and in kOptions too.
const char* const kArguments =
    "PROJECT.qxt DRAWING --floor N [--layer NAME] [--units mm|cm|m] [--page K] [--scale 1:N] "
    "[--rooms-layer NAME] [--text-layer NAME] -o OUT.qxt";
const char* const kOptions =
    "  DRAWING            a DXF or DWG drawing, or a PDF document\n"
    "  --floor N          the floor numbered N from 1 that takes the drawing as its background\n"
    "  --layer NAME       draw this layer (repeat for several; default: every layer)\n"
    "  --units mm|cm|m    the unit of a drawing that states none (default: mm)\n"
    "  --page K           the page of a PDF, from 1 (default: 1)\n"
    "  --scale 1:N        the drawing scale of a PDF page (needed for a PDF)\n"
    "  --rooms-layer NAME every closed polyline of this layer becomes a room of the floor\n"
    "  --text-layer NAME  the texts that name the rooms (default: the rooms layer)\n"
    "  -o OUT.qxt         the project written with the drawing; PROJECT.qxt stays as it is\n";

// An empty string or a floor of 0 means the argument was not given, which the checks at the end of
// parse rely on.
struct Options {
  QString project, drawing, out;
  int floor = 0;  // 1-based; 0 when not given
  TDrawingImportOptions import;
};

// Returns the text of the first problem, or nullopt when o is complete. On a problem o may be
// partly filled.
std::optional<QString> parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option whose branch below reads value has to be listed here; left out, it would get an
    // empty value and the text after it would be taken as the next argument.
    const bool takesValue = a == "--floor" || a == "--layer" || a == "--units" || a == "--page" ||
                            a == "--scale" || a == "--rooms-layer" || a == "--text-layer" || a == "-o";
    if (takesValue && i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(a);
    const QString value = takesValue ? args[++i] : QString();
    bool ok = true;
    if (a == "--floor") {
      o.floor = value.toInt(&ok);
      if (!ok || o.floor < 1)
        return QStringLiteral("--floor takes a floor number from 1, not \"%1\"").arg(value);
    } else if (a == "--layer") {
      o.import.Layers << value;
    } else if (a == "--units") {
      const std::optional<TDrawingUnit> unit = UnitFromName(value);
      if (!unit) return QStringLiteral("--units takes mm, cm or m, not \"%1\"").arg(value);
      o.import.Unit = *unit;
    } else if (a == "--page") {
      o.import.Page = value.toInt(&ok);
      if (!ok || o.import.Page < 1)
        return QStringLiteral("--page takes a page number from 1, not \"%1\"").arg(value);
    } else if (a == "--scale") {
      o.import.ScaleDenominator = ParseDrawingScale(value);
      if (!o.import.ScaleDenominator)
        return QStringLiteral("--scale takes a scale such as 1:100, not \"%1\"").arg(value);
    } else if (a == "--rooms-layer") {
      o.import.RoomsLayer = value;
    } else if (a == "--text-layer") {
      o.import.TextLayer = value;
    } else if (a == "-o") {
      o.out = value;
    } else if (a.startsWith('-') && a.size() > 1) {
      // A lone dash is no option; the branches below take it as a file name.
      return QStringLiteral("unknown option %1").arg(a);
    } else if (o.project.isEmpty()) {
      // Position decides: the first plain argument is the project, the second the drawing, a third
      // is refused. Options may stand between them.
      o.project = a;
    } else if (o.drawing.isEmpty()) {
      o.drawing = a;
    } else {
      return QStringLiteral("unexpected argument %1").arg(a);
    }
  }
  if (o.project.isEmpty()) return QStringLiteral("no project named");
  if (o.drawing.isEmpty()) return QStringLiteral("no drawing named");
  if (o.floor == 0) return QStringLiteral("no floor named (--floor N)");
  if (o.out.isEmpty()) return QStringLiteral("no output project named (-o OUT.qxt)");
  return std::nullopt;
}

// Returns 0 once the project is written, even if there are notes, and 2 for each refusal or
// failure handled here.
int runImportDrawing(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Options o;
  if (const auto problem = parse(args, o)) {
    err << "import-drawing: " << *problem << "\nUsage: qalvex-cli import-drawing " << kArguments << "\n"
        << kOptions;
    return 2;
  }
  // The cast gives null when the program runs with a plain QCoreApplication; the command then ends
  // before it opens a file.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    err << "import-drawing: drawing the picture needs the graphical Qt application\n";
    return 2;
  }
  cli::TRecordedMessages messages;
  const auto document = cli::LoadProjectForCommand("import-drawing", o.project, &messages);
  if (!document) return 2;
  // Both numbers count from 1: with 3 floors, --floor 3 passes and --floor 4 is refused. This
  // keeps the index o.floor - 1 used below within the project's floors.
  if (o.floor > document->FloorCount()) {
    err << "import-drawing: the project has " << document->FloorCount() << " floor(s), there is no floor "
        << o.floor << "\n";
    return 2;
  }
  try {
    const TDrawingFile file = TDrawingFile::Open(o.drawing);
    const TDrawingImport import = PrepareDrawingImport(file, o.import, document->ScenSize);
    // The floor index counts from 0, so --floor 2 is passed as 1. Only the loaded document changes
    // here; the file is written by the next call, so a drawing that cannot be opened or prepared
    // leaves OUT.qxt as it was.
    document->ImportFloorDrawing(o.floor - 1, import.Floor);
    SaveProject2File(*document, o.out);
    out << "scale " << import.Placement.MetresPerPixel << " m/px, " << import.Placement.SizeMetres().width()
        << " x " << import.Placement.SizeMetres().height() << " m, units " << UnitName(import.Unit)
        << (import.UnitFromFile ? " (from the drawing)" : "") << ", rooms " << import.Floor.Rooms.size()
        << "\n";
    // Notes do not fail the import. They go to standard error, so standard output keeps just the
    // line with the scale and the rooms.
    const QString notes = import.Notes();
    if (!notes.isEmpty()) err << "import-drawing: " << cli::ForTerminal(notes) << "\n";
    return 0;
  } catch (const EDrawingError& e) {
    err << "import-drawing: " << cli::ForTerminal(e.message()) << "\n";
  } catch (const EProjectFileError& e) {
    err << "import-drawing: " << cli::ForTerminal(e.message()) << "\n";
  }
  // Both handlers end up here; a successful import has already returned 0 inside the try.
  return 2;
}

const qx::cli::Registration reg{
    "import-drawing", kArguments,
    "put an architect's drawing (DXF, DWG, PDF) on a floor as its background at a "
    "scale of the plan, with the rooms of a layer",
    &runImportDrawing, kOptions};

}  // namespace
