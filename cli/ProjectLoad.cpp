#include "cli/ProjectLoad.h"

#include <QTextStream>
#include <algorithm>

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

std::optional<std::vector<int>> ParseRoomNumbers(const QString& text, int roomCount) {
  std::vector<int> rooms;
  for (const QString& part : text.split(',')) {
    bool ok = false;
    const int number = part.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > roomCount) return std::nullopt;
    if (std::find(rooms.begin(), rooms.end(), number - 1) != rooms.end()) return std::nullopt;
    rooms.push_back(number - 1);
  }
  return rooms;
}

QString ForTerminal(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace qx::cli
