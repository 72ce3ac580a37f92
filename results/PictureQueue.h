#pragma once

#include <QByteArray>
#include <QImage>
#include <deque>
#include <future>

#include "results/RtfStream.h"

namespace qx {

// Writes text and pictures to a stream in the order given while the pictures are encoded
// (PNG, hex) on worker threads: QImage and its PNG writer are safe off the drawing thread.
// Holds at most a few pictures per processor; Finish writes what is left.
class TPictureQueue {
 public:
  TPictureQueue(RtfStream& stream, int scale);
  ~TPictureQueue();  // waits for the encodings still running; writes nothing more
  TPictureQueue(const TPictureQueue&) = delete;
  TPictureQueue& operator=(const TPictureQueue&) = delete;

  void Text(const QByteArray& rtf);
  void Picture(const QImage& bitmap);  // as WriteBitmapPicture with the queue's scale
  void Finish();

 private:
  void WriteReady(std::size_t keep);

  RtfStream& FStream;
  int FScale;
  std::size_t FInFlight;
  std::deque<std::future<QByteArray>> FPieces;
};

}  // namespace qx
