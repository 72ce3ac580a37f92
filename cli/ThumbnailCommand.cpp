// qalvex-cli thumbnail PROJECT.qxt OUT.png SIZE: the preview a file manager shows for a project,
// the active floor's plan as the floor export draws it, scaled to fit into SIZE x SIZE.
#include <QImage>
#include <QTextStream>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"

namespace {

// File managers ask for 128 to 1024 pixels; far larger sizes are a typing error.
constexpr int kMaxSize = 4096;

int runThumbnail(const QStringList& args) {
  using namespace qx;
  QTextStream err(stderr);
  bool sizeOk = false;
  const int size = args.size() == 3 ? args[2].toInt(&sizeOk) : 0;
  if (args.size() != 3 || args[0].startsWith('-') || args[1].startsWith('-')) {
    err << "Usage: qalvex-cli thumbnail PROJECT.qxt OUT.png SIZE\n";
    return 2;
  }
  if (!sizeOk || size < 1 || size > kMaxSize) {
    err << "qalvex-cli thumbnail: SIZE is a number of pixels from 1 to " << kMaxSize << ", not \"" << args[2]
        << "\"\n";
    return 2;
  }
  cli::TRecordedMessages messages;
  const auto doc = cli::LoadProjectForCommand(QStringLiteral("thumbnail"), args[0], &messages);
  if (!doc) return 2;
  // A preview without its picture would pass for the project: the file manager is told it failed.
  if (!messages.shown.isEmpty()) {
    err << "qalvex-cli thumbnail: " << cli::ForTerminal(messages.shown.front()) << "\n";
    return 2;
  }
  try {
    doc->SetActiveFloor(doc->ActiveFloor());  // builds the floor's background and draws the plan
    const QImage plan = doc->ExportCurrentFloor();
    SaveFloorPicture(plan.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation), args[1]);
  } catch (const EFloorExportError& e) {
    err << "qalvex-cli thumbnail: " << e.message() << "\n";
    return 2;
  }
  return 0;
}

const qx::cli::Registration reg{
    "thumbnail", "PROJECT.qxt OUT.png SIZE",
    "draw the active floor's plan of a project, fitted into SIZE x SIZE pixels (the file managers' preview)",
    &runThumbnail,
    "  The picture keeps the plan's proportions: its longer side is SIZE pixels (1 to 4096).\n"
    "  OUT's extension chooses the format, as for the export command."};

}  // namespace
