#include "app/tests/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace qx::test {

LoopbackHttpServer::LoopbackHttpServer() {
  EXPECT_TRUE(FServer.listen(QHostAddress::LocalHost, 0));
  connect(&FServer, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
    }
  });
}

void LoopbackHttpServer::Answer(THttpAnswer plain, THttpAnswer page) {
  FPlain = std::move(plain);
  FPage = std::move(page);
}

QString LoopbackHttpServer::BaseAddress() const {
  return QStringLiteral("http://127.0.0.1:%1/qalvex/").arg(FServer.serverPort());
}

void LoopbackHttpServer::Serve(QTcpSocket* socket) {
  // Requests without a body: the head is complete at the first empty line.
  const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
  socket->setProperty("head", head);
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) return;

  const QList<QByteArray> lines = head.left(end).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  THttpRequest request;
  request.method = requestLine.value(0);
  request.target = QUrl::fromEncoded(requestLine.value(1));
  for (const QByteArray& line : lines)
    if (line.toLower().startsWith("content-type:")) request.contentType = line.mid(13).trimmed();
  FRequests << request;

  const bool page = request.target.query().contains(QLatin1String("ishtml=true"));
  const THttpAnswer& answer = page ? FPage : FPlain;
  if (answer.silent) return;
  socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n" +
                "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
  socket->disconnectFromHost();
}

}  // namespace qx::test
