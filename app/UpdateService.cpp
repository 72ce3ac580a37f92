#include "app/UpdateService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

#include "app/AboutDialog.h"
#include "app/UpdateReply.h"
#include "settings/IniFile.h"
#include "settings/SettingsSections.h"

namespace qx {

TUpdateService::TUpdateService(QString iniFileName, QObject* parent)
    : QObject(parent), FIniFileName(std::move(iniFileName)), FNetwork(new QNetworkAccessManager(this)) {}

QUrl TUpdateService::BaseAddress() const {
  const QString text =
      TIniFile(FIniFileName)
          .Load()
          .ReadString(QString::fromLatin1(kSectionCommon), QStringLiteral("UpdateServer"), QString())
          .trimmed();
  QUrl url(text, QUrl::StrictMode);
  const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  if (!url.isValid() || !web || url.host().isEmpty() || !url.path().endsWith(QLatin1String("/qalvex/")) ||
      url.hasQuery() || url.hasFragment())
    return {};
  return url;
}

QUrl TUpdateService::QueryUrl(const QUrl& base, const QString& version, bool html) {
  QUrl url = base.resolved(QUrl(QStringLiteral("update.php")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("version"), version);
  if (html) query.addQueryItem(QStringLiteral("ishtml"), QStringLiteral("true"));
  url.setQuery(query);
  return url;
}

void TUpdateService::QueryUpdateServer(QObject* context,
                                       std::function<void(int status, const QString& newVersion)> done) {
  Get(false, context, [done = std::move(done)](const TUpdateReply& reply) {
    done(reply.Status, reply.Status == 200 ? ParseUpdateReply(reply.Body) : QString());
  });
}

void TUpdateService::GetNewVersion(QObject* context, std::function<void(const QString& newVersion)> done) {
  QueryUpdateServer(context, [done = std::move(done)](int, const QString& newVersion) { done(newVersion); });
}

void TUpdateService::IsUpdateServerAvailable(QObject* context, std::function<void(bool available)> done) {
  QueryUpdateServer(context, [done = std::move(done)](int status, const QString&) { done(status != 0); });
}

void TUpdateService::QueryPage(QObject* context, TCallback done) { Get(true, context, std::move(done)); }

void TUpdateService::Get(bool html, QObject* context, TCallback done) {
  const QUrl base = BaseAddress();
  if (base.isEmpty()) {
    // No service: answered like a silent one, but never within the caller's own call.
    QTimer::singleShot(0, context, [done = std::move(done)] { done({}); });
    return;
  }
  QNetworkRequest request(QueryUrl(base, GetProgramVersion(), html));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  request.setTransferTimeout(FTimeoutMs);
  QNetworkReply* reply = FNetwork->get(request);
  // A context that goes away takes its answer with it: nobody is called back on a dead window.
  auto cancelled = std::make_shared<bool>(false);
  connect(context, &QObject::destroyed, reply, [reply, cancelled] {
    *cancelled = true;
    reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [reply, cancelled, done = std::move(done)] {
    reply->deleteLater();
    if (*cancelled) return;
    TUpdateReply answer;
    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer.Status != 0) answer.Body = QString::fromUtf8(reply->readAll());
    done(answer);
  });
}

}  // namespace qx
