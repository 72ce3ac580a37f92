#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QLockFile;

namespace qx {

class TGraphicQX;

// One recovery copy left by a program that did not end cleanly.
struct TRecoveryCopy {
  QString Path;          // the copy itself, in the recovery folder
  QString OriginalName;  // the project's file name when the copy was made; empty when it had none
  QDateTime Written;
};

// What the user decided about a recovery copy at start-up.
enum class TRecoveryAnswer { raRestore, raDelete, raLater };

// The copy's file: a short text head naming the project's file, then the project file bytes.
QByteArray RecoveryFileBytes(const QString& originalName, const QByteArray& projectBytes);
// The head and the project bytes back; nothing when the file is no recovery copy.
std::optional<std::pair<QString, QByteArray>> ParseRecoveryFile(const QByteArray& fileBytes);

// While the open project has unsaved changes, writes a recovery copy of it every `interval`
// seconds into the recovery folder: the project is turned into bytes on the calling thread and
// the file is written on a worker thread, atomically, never over the user's own file. A lock
// file beside each copy tells the copies of a running program from those a crash left behind.
class TRecoveryStore : public QObject {
  Q_OBJECT

 public:
  // `plan` gives the current document whenever a copy is due.
  TRecoveryStore(QString folder, int intervalSeconds, std::function<const TGraphicQX*()> plan);
  ~TRecoveryStore() override;

  // "<per-user data folder>/Qalvex/recovery".
  static QString DefaultFolder();
  // [COMMON] RecoveryInterval of the settings file, in seconds; 0 turns the copies off.
  static int IntervalSetting(const QString& iniFileName);

  // Writes a copy now when the project has changes the last copy lacks.
  void WriteNow();
  // The work is saved or dropped: removes this program's copy (after a write in progress).
  void Discard();
  const QString& CopyPath() const { return FPath; }

  // Copies of programs that are no longer running, newest first. Each one found is locked for
  // this program until it is decided on, so that a second program started meanwhile leaves it.
  QList<TRecoveryCopy> Orphans();
  // The user restored `copy`: it becomes this program's copy and is replaced by the next one.
  void Adopt(const TRecoveryCopy& copy);
  // The user deleted `copy`.
  void Delete(const TRecoveryCopy& copy);
  // The user postponed `copy`: it stays for the next start.
  void Postpone(const TRecoveryCopy& copy);

 signals:
  // A copy could not be written (once per program run, with the reason).
  void WriteFailed(const QString& reason);

 private:
  void StartOwnCopy();
  bool Writing() const;
  void WaitForWriting();

  QString FFolder;
  QTimer FTimer;
  std::function<const TGraphicQX*()> FPlan;
  QString FPath;
  std::unique_ptr<QLockFile> FLock;
  // The copy being written off the window's thread (see WriteNow).
  std::future<void> FWriting;
  QList<QByteArray> FWritten;  // the pieces of the last copy
  bool FHasCopy = false;
  bool FFailureShown = false;
  std::map<QString, std::unique_ptr<QLockFile>> FOrphanLocks;
};

// Asks about every copy a crashed program left, newest first, and opens the one the user
// restores (at most one: the window holds one project). `open` loads the project bytes under
// the original file name as a modified project and says whether that worked.
void OfferRecoveryCopies(TRecoveryStore& store,
                         const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask,
                         const std::function<bool(const QByteArray&, const QString&)>& open);

}  // namespace qx
