#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "plan/BackgroundImage.h"

namespace qx {

class IPlanView;
class IUserMessages;
class TPlanData;

// The background pictures of the floors: the active floor's decoded picture, one placement
// frame per floor, loading, placing and removing. Whether a step is a change of the project is
// the document's business.
class TPlanBackground {
 public:
  TPlanBackground(TPlanData& data, IPlanView* view, IUserMessages* messages)
      : FData(data), FView(view), FMessages(messages) {}

  std::vector<TRubberBandFrame> Frames;  // one per floor
  std::optional<TBackgPicture> Picture;  // decoded picture of the active floor only

  // One frame per floor.
  void InitFrames();
  // The active floor's frame put on its picture and shown for dragging.
  void ShowFrame();
  // Every frame hidden; the picture's placement stored in the active floor. True when that
  // placement changed.
  bool EndEdit();
  // The frame being dragged or resized; the picture follows it.
  void PlaceFrame(const TFloatRect& location);
  // Refuses (with a message, returning false) a file that cannot be read or decoded.
  bool LoadFromFile(const QString& fileName);
  // Decodes an image file's bytes into the active floor's picture and places it.
  bool CreateFromBytes(const QByteArray& fileBytes);
  // Rebuilds the active floor's picture from its bytes; false (with a message) when they do
  // not decode, the bytes then stay in the floor.
  bool LoadActiveFloor();
  // The message LoadActiveFloor gives, for each floor whose stored picture does not decode;
  // the floors are decoded one at a time, and nothing of the document changes.
  QStringList DamagedFloorPictures() const;
  // The active floor's picture dropped and its frame hidden; the floor keeps its bytes.
  void Release();
  // The active floor's picture and bytes removed.
  void Delete();
  // The floor's frame (and, for the active floor, its picture) gone with a deleted floor.
  void EraseFloor(int floor);

 private:
  void ShowMessage(const QString& text) const;
  QString DamagedPictureText(int floor) const;
  void Show() const;

  TPlanData& FData;
  IPlanView* FView;          // not owned, may be missing
  IUserMessages* FMessages;  // not owned, may be missing
};

}  // namespace qx
