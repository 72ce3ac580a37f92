#pragma once

// A small HTTP server on 127.0.0.1 for the update check: it answers each request from a rule
// chosen by the test and remembers what it was asked. It lives in the test's thread and stops
// with the test.

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace qx::test {

struct THttpAnswer {
  int status = 200;
  QByteArray body;
  bool silent = false;  // accept the connection and never answer
};

struct THttpRequest {
  QByteArray method;
  QUrl target;  // path and query as sent
  QByteArray contentType;
};

class LoopbackHttpServer : public QObject {
 public:
  LoopbackHttpServer();

  // What the service answers: `plain` to "update.php?version=...", `page` when "ishtml" is asked.
  void Answer(THttpAnswer plain, THttpAnswer page = {200, "<p>page</p>"});
  // The base address to write as "UpdateServer".
  QString BaseAddress() const;
  const QList<THttpRequest>& Requests() const { return FRequests; }

 private:
  void Serve(QTcpSocket* socket);

  QTcpServer FServer;
  THttpAnswer FPlain;
  THttpAnswer FPage;
  QList<THttpRequest> FRequests;
};

}  // namespace qx::test
