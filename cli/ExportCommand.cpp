// qalvex-cli export PROJECT.qxt OUT.(png|bmp|jpg) [--floor N | --all]: pictures of a project's
// floors as the program's export commands make them.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <optional>

#include "cli/CliCommands.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/UserMessages.h"

namespace {

using namespace qx;

const char* const kArguments = "PROJECT.qxt OUT.(png|bmp|jpg) [--floor N | --all]";
const char* const kOptions =
    "  --floor N  the floor numbered N from 1 (default: the first floor)\n"
    "  --all      every floor, into OUT0.png, OUT1.png, ... (numbered from 0)\n"
    "  OUT's extension chooses the format: bmp, png, jpg and every other one Qt can write here.\n";

struct Options {
  QString project, out;
  std::optional<int> floor;  // 1-based, as the user counts floors
  bool all = false;
};

std::optional<QString> parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--floor") {
      if (i + 1 >= args.size()) return QStringLiteral("--floor needs a floor number");
      bool ok = false;
      o.floor = args[++i].toInt(&ok);
      if (!ok || *o.floor < 1)
        return QStringLiteral("--floor takes a floor number from 1, not \"%1\"").arg(args[i]);
    } else if (a == "--all") {
      o.all = true;
    } else if (a.startsWith('-') && a.size() > 1) {
      return QStringLiteral("unknown option %1").arg(a);
    } else if (o.project.isEmpty()) {
      o.project = a;
    } else if (o.out.isEmpty()) {
      o.out = a;
    } else {
      return QStringLiteral("unexpected argument %1").arg(a);
    }
  }
  if (o.project.isEmpty()) return QStringLiteral("no project named");
  if (o.out.isEmpty()) return QStringLiteral("no output picture named");
  if (o.all && o.floor) return QStringLiteral("--floor and --all exclude each other");
  return std::nullopt;
}

// What the document would show in a message box (a damaged background image) goes to stderr.
class StderrMessages : public IUserMessages {
 public:
  int count = 0;
  void ShowMessage(const QString& text) override {
    QTextStream(stderr) << "warning: " << text << "\n";
    ++count;
  }
};

int runExport(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Options o;
  if (const auto problem = parse(args, o)) {
    err << "export: " << *problem << "\nUsage: qalvex-cli export " << kArguments << "\n" << kOptions;
    return 2;
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    err << "export: drawing plans needs the graphical Qt application\n";
    return 2;
  }
  try {
    FloorPictureFormat(o.out);  // refuse an unknown extension before reading the project
    StderrMessages messages;
    TPlanSeams seams;
    seams.Messages = &messages;
    TGraphicQX document(nullptr, seams);
    LoadProject2File(document, o.project);
    const int floor = o.floor.value_or(1) - 1;
    if (floor >= document.FloorCount()) {
      err << "export: the project has " << document.FloorCount() << " floor(s), there is no floor "
          << *o.floor << "\n";
      return 2;
    }
    document.SetActiveFloor(floor);  // builds the floor's background and draws the plan
    if (o.all) {
      document.ExportAll(o.out);
      for (int i = 0; i < document.FloorCount(); ++i) out << FloorPictureFileName(o.out, i) << "\n";
    } else {
      document.ExportCurrentFloor(o.out);
      out << o.out << "\n";
    }
    // The pictures were written, but without a background that could not be decoded.
    return messages.count > 0 ? 1 : 0;
  } catch (const EProjectFileError& e) {
    err << "export: " << e.message() << "\n";
  } catch (const EFloorExportError& e) {
    err << "export: " << e.message() << "\n";
  }
  return 2;
}

const qx::cli::Registration reg{"export", kArguments,
                                "draw a floor (the first, floor N counted from 1, or every floor into OUT0, "
                                "OUT1, ...) of a project as a picture (BMP, PNG, JPEG, ...)",
                                &runExport, kOptions};

}  // namespace
