#pragma once

#include <QString>
#include <exception>

namespace qx {

// What a person reads when the memory ran out: "Недостаточно памяти: " and the reason, which
// says what was not done and what was kept.
QString OutOfMemoryText(const QString& reason);
// The text of an error that ended an action: its what(), or for std::bad_alloc the text above
// with `notDone` as its reason.
QString ActionErrorText(const std::exception& error, const QString& notDone);

}  // namespace qx
