#pragma once

#include <QString>

namespace qx {

// A file the program ships with (the report title files, the user guide). In a build tree it
// lies beside the executable; an installed program keeps it in the data folder that the install
// puts at a fixed place relative to the executable (bin/../share/qalvex). Gives the path beside
// the executable when the file is there, else the installed one, also when that is missing, so
// that an error names where the file belongs.
QString ProgramFile(const QString& name);

}  // namespace qx
