#include "cli/ProjectLoad.h"

#include <QTextStream>

#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"

namespace qx::cli {

std::unique_ptr<TGraphicQX> LoadProjectForCommand(const QString& command, const QString& path,
                                                  IUserMessages* messages) {
  TPlanSeams seams;
  seams.Messages = messages;
  auto doc = std::make_unique<TGraphicQX>(nullptr, seams);
  try {
    LoadProject2File(*doc, path);
  } catch (const EProjectFileError& e) {
    QTextStream(stderr) << "qalvex-cli " << command << ": " << ForTerminal(e.message()) << "\n";
    return nullptr;
  }
  return doc;
}

QString ForTerminal(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace qx::cli
