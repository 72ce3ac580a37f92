#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "plan/UserMessages.h"

namespace qx {
class TGraphicQX;
}

namespace qx::cli {

// Keeps the messages the plan shows; the commands decide where they go.
class TRecordedMessages : public IUserMessages {
 public:
  QStringList shown;
  void ShowMessage(const QString& text) override { shown << text; }
};

// Opens a project for a command. On failure prints "qalvex-cli COMMAND: <why>" to standard
// error and returns nothing; the caller then exits with 2.
std::unique_ptr<TGraphicQX> LoadProjectForCommand(const QString& command, const QString& path,
                                                  IUserMessages* messages);

// Room numbers as a person gives them ("3" or "1,4,7"; 1 is the plan's first room) as plan
// room indices; nothing when a number is malformed, repeated or not from 1 to roomCount.
std::optional<std::vector<int>> ParseRoomNumbers(const QString& text, int roomCount);

// The plan room index of `--fire-room N` (empty: the project's fire room); on a number that is
// no room of the plan prints "COMMAND: --fire-room needs one room number from 1 to M, not "N""
// to standard error and returns nothing (the caller exits with 2).
std::optional<int> FireRoomOption(const TGraphicQX& plan, const QString& text, const QString& command);

// Prints a text for the terminal: the program's messages use "\r\n" line breaks.
QString ForTerminal(QString text);

}  // namespace qx::cli
