#pragma once

// Runs the real qalvex-cli executable as a person or a script does.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

struct CliRun {
  int exitCode = -1;
  QString out, err;
};

// `unsetVariables` are removed from the command's environment; `memoryLimitMb` > 0: the command
// may not hold more memory than that.
inline CliRun runCli(const QStringList& args, const QStringList& unsetVariables = {}, int memoryLimitMb = 0) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  for (const QString& name : unsetVariables) env.remove(name);
  if (memoryLimitMb > 0) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space, so it enforces the limit itself.
    env.insert("ASAN_OPTIONS", QStringLiteral("detect_leaks=0:allocator_may_return_null=0:max_allocation_size_mb=%1:"
                                              "hard_rss_limit_mb=%1").arg(memoryLimitMb));
#else
    p.setChildProcessModifier([memoryLimitMb] {
      const rlimit limit{rlim_t(memoryLimitMb) << 20, rlim_t(memoryLimitMb) << 20};
      setrlimit(RLIMIT_AS, &limit);
    });
#endif
  }
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QX_CLI_PATH), args);
  // Generous: the sanitizer build calculates slowly on a busy machine.
  EXPECT_TRUE(p.waitForFinished(300000)) << args.join(' ').toStdString();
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
