#include "app/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <system_error>

#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "settings/IniFile.h"
#include "settings/SettingsSections.h"

namespace qx {

namespace {

const QByteArray kMagic = "QALVEX RECOVERY 1\n";
const QByteArray kFileKey = "file=";
const QString kSuffix = QStringLiteral(".qxrecovery");
constexpr int kDefaultInterval = 120;
constexpr int kMaxInterval = 24 * 60 * 60;

// Locks that only a dead owner loses: a lock of a running program never turns stale by age.
std::unique_ptr<QLockFile> TryLock(const QString& copyPath) {
  auto lock = std::make_unique<QLockFile>(copyPath + QStringLiteral(".lock"));
  lock->setStaleLockTime(0);
  return lock->tryLock(0) ? std::move(lock) : nullptr;
}

// Pictures are compared by their shared data first: the same data needs no byte comparison.
bool SamePieces(const QList<QByteArray>& a, const QList<QByteArray>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].size() != b[i].size() || (a[i].constData() != b[i].constData() && a[i] != b[i])) return false;
  return true;
}

std::optional<std::pair<QString, QByteArray>> ReadRecoveryFile(const QString& path) {
  const TFileReadResult file = ReadRegularFile(path, file_limits::kRecoveryCopy);
  if (!file) return std::nullopt;
  return ParseRecoveryFile(file.bytes);
}

}  // namespace

QByteArray RecoveryFileBytes(const QString& originalName, const QByteArray& projectBytes) {
  // Percent-encoded so that no file name can end the head early.
  return kMagic + kFileKey + QUrl::toPercentEncoding(originalName) + "\n\n" + projectBytes;
}

std::optional<std::pair<QString, QByteArray>> ParseRecoveryFile(const QByteArray& fileBytes) {
  if (!fileBytes.startsWith(kMagic)) return std::nullopt;
  const qsizetype end = fileBytes.indexOf("\n\n", kMagic.size());
  const QByteArray head = fileBytes.mid(kMagic.size(), end - kMagic.size());
  if (end < 0 || !head.startsWith(kFileKey)) return std::nullopt;
  return std::pair{QString::fromUtf8(QByteArray::fromPercentEncoding(head.mid(kFileKey.size()))),
                   fileBytes.mid(end + 2)};
}

TRecoveryStore::TRecoveryStore(QString folder, int intervalSeconds, std::function<const TGraphicQX*()> plan)
    : FFolder(std::move(folder)), FPlan(std::move(plan)) {
  FPath = QDir(FFolder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix);
  connect(&FTimer, &QTimer::timeout, this, &TRecoveryStore::WriteNow);
  if (intervalSeconds > 0) FTimer.start(intervalSeconds * 1000);
}

TRecoveryStore::~TRecoveryStore() {
  // The copy stays: a program that ends without a clean close has not saved its work.
  WaitForWriting();
}

bool TRecoveryStore::Writing() const {
  return FWriting.valid() && FWriting.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void TRecoveryStore::WaitForWriting() {
  if (FWriting.valid()) FWriting.wait();
}

QString TRecoveryStore::DefaultFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir(base).filePath(QStringLiteral("Qalvex/recovery"));
}

int TRecoveryStore::IntervalSetting(const QString& iniFileName) {
  const int seconds = TIniFile(iniFileName)
                          .Load()
                          .ReadInteger(QString::fromLatin1(kSectionCommon),
                                       QStringLiteral("RecoveryInterval"), kDefaultInterval);
  return seconds >= 0 && seconds <= kMaxInterval ? seconds : kDefaultInterval;
}

void TRecoveryStore::WriteNow() {
  const TGraphicQX* plan = FPlan();
  if (!plan || !plan->NeedSave()) return;
  // One write at a time; a copy still being written is at most one interval old.
  if (Writing()) return;
  // Only the plan itself is turned into bytes here: the pictures are shared with the floors,
  // so a big plan with scanned backgrounds costs the user-interface thread little.
  QList<QByteArray> pieces = ProjectFilePieces(*plan);
  pieces.prepend(RecoveryFileBytes(plan->SavedFileName, QByteArray()));
  if (FHasCopy && SamePieces(pieces, FWritten)) return;
  if (!FLock) {
    QDir().mkpath(FFolder);
    FLock = TryLock(FPath);
    if (!FLock) {
      if (!std::exchange(FFailureShown, true))
        emit WriteFailed(QStringLiteral("папка \"%1\" недоступна").arg(QDir::toNativeSeparators(FFolder)));
      return;
    }
  }
  FHasCopy = true;
  FWritten = pieces;
  auto write = [this, path = FPath, pieces = std::move(pieces)] {
    const TFileWriteResult written = WriteFileAtomically(path, pieces);
    if (written) return;
    const QString reason = written.reason;
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
          FWritten.clear();  // try again at the next tick
          if (!std::exchange(FFailureShown, true)) emit WriteFailed(reason);
        },
        Qt::QueuedConnection);
  };
  try {
    FWriting = std::async(std::launch::async, write);
  } catch (const std::system_error&) {
    // No thread to write on (the system out of memory or threads): the copy is written here, a
    // pause of the window rather than work left without a copy.
    write();
  }
}

void TRecoveryStore::Discard() {
  WaitForWriting();
  if (FHasCopy) QFile::remove(FPath);
  FHasCopy = false;
  FWritten.clear();
  FLock.reset();  // unlocks and removes the lock file
}

QList<TRecoveryCopy> TRecoveryStore::Orphans() {
  QList<TRecoveryCopy> copies;
  const QFileInfoList files =
      QDir(FFolder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& info : files) {
    const QString path = info.absoluteFilePath();
    if (path == QFileInfo(FPath).absoluteFilePath() || FOrphanLocks.count(path)) continue;
    auto lock = TryLock(path);
    if (!lock) continue;  // its program is still running
    const auto content = ReadRecoveryFile(path);
    if (!content) continue;  // not ours to judge: left as it is
    FOrphanLocks[path] = std::move(lock);
    copies.append({path, content->first, info.lastModified()});
  }
  return copies;
}

void TRecoveryStore::Adopt(const TRecoveryCopy& copy) {
  Discard();
  const auto found = FOrphanLocks.find(copy.Path);
  if (found == FOrphanLocks.end()) return;
  FPath = copy.Path;
  FLock = std::move(found->second);
  FOrphanLocks.erase(found);
  FHasCopy = true;
}

void TRecoveryStore::Delete(const TRecoveryCopy& copy) {
  if (!FOrphanLocks.count(copy.Path)) return;
  QFile::remove(copy.Path);
  FOrphanLocks.erase(copy.Path);
}

void TRecoveryStore::Postpone(const TRecoveryCopy& copy) { FOrphanLocks.erase(copy.Path); }

void OfferRecoveryCopies(TRecoveryStore& store,
                         const std::function<TRecoveryAnswer(const TRecoveryCopy&)>& ask,
                         const std::function<bool(const QByteArray&, const QString&)>& open) {
  bool restored = false;
  for (const TRecoveryCopy& copy : store.Orphans()) {
    // Only one project fits the window; the others wait for the next start.
    const TRecoveryAnswer answer = restored ? TRecoveryAnswer::raLater : ask(copy);
    if (answer == TRecoveryAnswer::raDelete) {
      store.Delete(copy);
    } else if (answer == TRecoveryAnswer::raRestore) {
      const auto content = ReadRecoveryFile(copy.Path);
      restored = content && open(content->second, content->first);
      if (restored)
        store.Adopt(copy);
      else
        store.Postpone(copy);
    } else {
      store.Postpone(copy);
    }
  }
}

}  // namespace qx
