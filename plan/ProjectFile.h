#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

// The project file (".qxt"): the plan of all floors, the floor images and the calculation
// parameters. The current format is version 10; versions 1 to 10 are read.

namespace qx {

class TGraphicQX;

inline constexpr int kProjectFileVersion = 10;

// Why a project could not be read or written, as a sentence for the user.
class EProjectFileError : public std::runtime_error {
 public:
  explicit EProjectFileError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// The whole file of the current version as it would be written.
QByteArray ProjectFileBytes(const TGraphicQX& document);
// The same bytes as pieces to be joined in order; the background pictures are pieces of their
// own that share the floors' data instead of copying it (cheap for a plan with large scans).
QList<QByteArray> ProjectFilePieces(const TGraphicQX& document);

// Writes the file through a temporary in the same folder that replaces the old file only once
// it is complete; then remembers the file name and clears the modified flag, and returns the
// bytes written. On failure the old file, the file name and the flag stay as they were.
QByteArray SaveProject2File(TGraphicQX& document, const QString& filename);

// Reads a project of any version into a freshly created document. The whole file is read and
// checked before the document is touched: on any error it keeps its empty plan and the error
// names the file and what is wrong.
void LoadProject2File(TGraphicQX& document, const QString& filename);

// The same from bytes already in memory; `filename` only goes into messages and SavedFileName.
void LoadProjectFromBytes(TGraphicQX& document, const QByteArray& bytes, const QString& filename);

}  // namespace qx
