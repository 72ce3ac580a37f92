#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace qx {

// The update service's answer to one request. `Status` is the HTTP status, 0 when no answer came
// (no service configured, no network, refused, or silent past the time-out).
struct TUpdateReply {
  int Status = 0;
  QString Body;
};

// Requests to the update service "update.php" under the base address kept in the settings file
// ([COMMON] "UpdateServer", an http or https address ending in "/qalvex/"; empty or anything
// else means no service). Requests never block: each answer arrives later through its callback
// on this thread, and a request that sees no data for TimeoutMs() ends as no answer.
class TUpdateService : public QObject {
  Q_OBJECT

 public:
  using TCallback = std::function<void(const TUpdateReply&)>;

  TUpdateService(QString iniFileName, QObject* parent);

  int TimeoutMs() const { return FTimeoutMs; }
  void SetTimeoutMs(int ms) { FTimeoutMs = ms; }

  // The configured base address, or an empty URL when none is usable.
  QUrl BaseAddress() const;
  // base + "update.php?version=" + `version` (+ "&ishtml=true" when `html`).
  static QUrl QueryUrl(const QUrl& base, const QString& version, bool html);

  // The plain query. `done` gets the status and the newer version on offer (empty when none).
  // It is not called when `context` is destroyed first.
  void QueryUpdateServer(QObject* context, std::function<void(int status, const QString& newVersion)> done);
  // The newer version on offer, empty when none (or no answer).
  void GetNewVersion(QObject* context, std::function<void(const QString& newVersion)> done);
  // Whether the service answered with any HTTP status.
  void IsUpdateServerAvailable(QObject* context, std::function<void(bool available)> done);
  // The HTML page about the update.
  void QueryPage(QObject* context, TCallback done);

 private:
  void Get(bool html, QObject* context, TCallback done);

  QString FIniFileName;
  int FTimeoutMs = 5000;
  QNetworkAccessManager* FNetwork;
};

}  // namespace qx
