#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Saving floor pictures to files. The format follows the file's extension.

namespace qx {

class TPlanData;
struct TBackgPicture;

// Why a floor picture could not be saved, as a sentence for the user.
class EFloorExportError : public std::runtime_error {
 public:
  explicit EFloorExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

// The file extensions of the picture formats this installation can write (bmp, jpeg, jpg, png,
// and more with Qt's image plugins), lower case, sorted.
QStringList FloorPictureSuffixes();

// The writer's format for the file's extension (any case): "BMP", "PNG", "JPEG" for .jpg and
// .jpeg, and so on for every extension of FloorPictureSuffixes; throws EFloorExportError for
// any other extension.
QByteArray FloorPictureFormat(const QString& fileName);

// Writes the picture opaque in the format of the extension. The file is replaced only once the
// picture is complete, so a failed save keeps an existing file. Throws EFloorExportError.
void SaveFloorPicture(const QImage& picture, const QString& fileName);

// The file for floor `floor` of an export of all floors: "house.png" -> "house0.png", ...
QString FloorPictureFileName(const QString& fileName, int floor);

// The part of the canvas (of `canvasSize`) a picture of the active floor covers: its objects
// and background with a margin. Width and height are Right - Left and Bottom - Top.
QRect FloorContentRect(const TPlanData& data, QSize canvasSize);

// The active floor's picture: the background (nullptr for none) and the plan layer on white.
QImage RenderFloorPicture(const TPlanData& data, const QImage& planLayer, const TBackgPicture* background);

}  // namespace qx
