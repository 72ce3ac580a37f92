#pragma once

// Runs the real qalvex-cli executable as a person or a script does.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include "testsupport/ProcessRun.h"

using CliRun = qx::test::TProcessRun;

// `unsetVariables` are removed from the command's environment; `memoryLimitMb` > 0: the command
// may not hold more memory than that.
inline CliRun runCli(const QStringList& args, const QStringList& unsetVariables = {}, int memoryLimitMb = 0) {
  // Generous: the sanitizer build calculates slowly on a busy machine.
  const CliRun r =
      qx::test::RunProcess(QStringLiteral(QX_CLI_PATH), args, {unsetVariables, memoryLimitMb, 300000});
  EXPECT_TRUE(r.finished) << args.join(' ').toStdString();
  return r;
}

inline QString example(const char* name) { return QStringLiteral(QX_EXAMPLES_DIR "/") + name; }

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
