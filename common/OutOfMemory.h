#pragma once

#include <QString>

namespace qx {

// What a person reads when the memory ran out: "Недостаточно памяти: " and the reason, which
// says what was not done and what was kept.
QString OutOfMemoryText(const QString& reason);

}  // namespace qx
