#pragma once

#include <QString>
#include <vector>

// Things that have a file name but are no regular file, and a file too large for its kind:
// what a reader of outside files must refuse at once.
namespace qx::test {

struct TOddFile {
  QString label;
  QString path;
};

// Makes, inside folder: a folder, a named pipe, a socket, a sparse file of oversizeBytes and
// symbolic links to each of them and to /dev/zero; with /dev/zero itself. Every name ends in
// suffix (".qxt" for projects). An empty list when something could not be made.
std::vector<TOddFile> MakeOddFiles(const QString& folder, const QString& suffix, qint64 oversizeBytes);

}  // namespace qx::test
