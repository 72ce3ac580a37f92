#include "results/PictureQueue.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "results/RtfWriter.h"

namespace qx {

TPictureQueue::TPictureQueue(RtfStream& stream, int scale)
    : FStream(stream),
      FScale(scale),
      FInFlight(2 * std::size_t{std::max(1u, std::thread::hardware_concurrency())}) {}

TPictureQueue::~TPictureQueue() = default;

void TPictureQueue::Text(const QByteArray& rtf) {
  if (FPieces.empty()) {
    FStream.WriteBytes(rtf);
    return;
  }
  std::promise<QByteArray> ready;
  ready.set_value(rtf);
  FPieces.push_back(ready.get_future());
}

void TPictureQueue::Picture(const QImage& bitmap) {
  auto encode = [bitmap, scale = FScale] { return BitmapPictureRtf(bitmap, scale); };
  try {
    FPieces.push_back(std::async(std::launch::async, encode));
  } catch (const std::system_error&) {  // no thread to encode on: encoded here, in its turn
    std::promise<QByteArray> encoded;
    encoded.set_value(encode());
    FPieces.push_back(encoded.get_future());
  }
  WriteReady(FInFlight);
}

void TPictureQueue::Finish() { WriteReady(0); }

void TPictureQueue::WriteReady(std::size_t keep) {
  while (FPieces.size() > keep) {
    FStream.WriteBytes(FPieces.front().get());
    FPieces.pop_front();
  }
}

}  // namespace qx
