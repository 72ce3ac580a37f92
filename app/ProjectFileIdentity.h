#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace qx {

// What the program knows of the project file as it last read or wrote it, so that a save can
// tell whether another program (a second copy of this one, a file sync) has changed the file
// since. Size and modification time are compared first; only a file of the same size with
// another time is read again and its content compared, so a timestamp changed alone (a copy
// with the same bytes, a coarse clock) does not count as a change and a large file is not read
// at every save.
class TProjectFileIdentity {
 public:
  enum class TChange { Unchanged, Changed, Missing };

  TProjectFileIdentity() = default;
  // `fileName` holds exactly `bytes` now: they were just read from it or written to it.
  static TProjectFileIdentity Of(const QString& fileName, QByteArrayView bytes);

  // Whether this is what is known of `fileName` (an absolute name).
  bool Describes(const QString& fileName) const { return !FName.isEmpty() && FName == fileName; }
  // The file on disk compared with what was known; Missing when it is gone.
  TChange Compare() const;

 private:
  QString FName;
  qint64 FSize = -1;
  QDateTime FModified;
  QByteArray FHash;
};

}  // namespace qx
