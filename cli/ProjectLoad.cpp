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

std::optional<int> FireRoomOption(const TGraphicQX& plan, const QString& text, const QString& command) {
  if (text.isEmpty()) return plan.FireRoom();
  const auto rooms = ParseRoomNumbers(text, int(plan.Rooms.size()));
  if (rooms && rooms->size() == 1) return rooms->front();
  QTextStream(stderr) << command << ": --fire-room needs one room number from 1 to " << plan.Rooms.size()
                      << ", not \"" << text << "\"\n";
  return std::nullopt;
}

QString ForTerminal(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace qx::cli
