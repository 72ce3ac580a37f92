#pragma once

// Runs the real qalvex-cli executable as a person or a script does.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
  int exitCode = -1;
  QString out, err;
};

inline CliRun runCli(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QX_CLI_PATH), args);
  EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString();
  CliRun r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

inline QString example(const char* name) { return QStringLiteral(QX_EXAMPLES_DIR "/") + name; }

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
