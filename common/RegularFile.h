#pragma once
// The one way this program reads a file from outside. Only a regular file is read: a folder, a
// device (/dev/zero never ends), a pipe (waits for ever) or a socket is refused at once. And no
// file is read past the size its kind may have, also when it grows while being read, so that a
// wrong file never takes the machine's memory.

#include <QByteArray>
#include <QString>

namespace qx {

// The largest files of each kind the program reads.
namespace file_limits {
// A project: 1,000 floors at most, about 1.1 KB per room and per opening, and each floor's
// background picture stored whole. A gibibyte holds a hundred thousand rooms and openings with
// three backgrounds of the largest size a picture may have.
inline constexpr qint64 kProject = qint64(1) << 30;
// A recovery copy: a project and a short head naming its file.
inline constexpr qint64 kRecoveryCopy = kProject + (qint64(1) << 20);
// The pixels of a decoded picture: 256 MiB holds a scan of 8,000 x 8,000 pixels. A picture
// that would need more is refused before its pixels are allocated (plan/BackgroundImage.cpp).
inline constexpr qint64 kDecodedImage = qint64(256) << 20;
// A background picture: a compressed file is smaller than its decoded pixels.
inline constexpr qint64 kBackgroundImage = kDecodedImage;
// A drawing to import (DXF, DWG or PDF): the drawing of a large building's storey is some tens
// of megabytes.
inline constexpr qint64 kDrawing = qint64(256) << 20;
// The settings file holds some hundred short keys.
inline constexpr qint64 kSettings = qint64(16) << 20;
// The engine's JSON input: about 1 KB per room and opening.
inline constexpr qint64 kEngineInput = qint64(64) << 20;
// A report's title page in RTF, possibly with a picture.
inline constexpr qint64 kReportTitle = qint64(64) << 20;
}  // namespace file_limits

struct TFileReadResult {
  bool ok = false;
  QByteArray bytes;
  // A whole sentence that names the file (empty on success).
  QString error;
  explicit operator bool() const { return ok; }
};

// Reads the whole of fileName if it is a regular file (a symbolic link counts as what it
// points to) of at most maxBytes bytes.
TFileReadResult ReadRegularFile(const QString& fileName, qint64 maxBytes);

// The same checks without reading: an empty text when fileName is a regular file within
// maxBytes, else the sentence ReadRegularFile would give.
QString RegularFileProblem(const QString& fileName, qint64 maxBytes);

}  // namespace qx
