#include "testsupport/ProcessRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>

namespace qx::test {

TProcessRun RunProcess(const QString& program, const QStringList& args, const TProcessOptions& options) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  for (const QString& name : options.unsetVariables) env.remove(name);
  const int limitMb = options.memoryLimitMb;
  bool limitAddressSpace = false;
  if (limitMb > 0) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space, so no limit of it can apply: the
    // preloaded allocator keeps the heap within the limit instead (std::bad_alloc beyond it),
    // and the sanitizer ends the process should it still grow far beyond.
    env.insert("ASAN_OPTIONS",
               QStringLiteral("detect_leaks=0:allocator_may_return_null=1:hard_rss_limit_mb=%1:"
                              "quarantine_size_mb=0:verify_asan_link_order=0")
                   .arg(4 * limitMb));
    env.insert("QX_HEAP_LIMIT_MB", QString::number(limitMb));
    env.insert("LD_PRELOAD", QStringLiteral(QX_THROWING_NEW));
#else
    limitAddressSpace = true;
#endif
  }
  const long fileSizeLimit = options.fileSizeLimit;
  const bool refuseThreads = options.refuseThreads;
  p.setChildProcessModifier([limitMb, limitAddressSpace, fileSizeLimit, refuseThreads] {
    if (refuseThreads) {
      // The C library takes a new thread's stack size from this limit when the program starts.
      const rlim_t huge = rlim_t(1) << 50;
      const rlimit limit{huge, huge};
      setrlimit(RLIMIT_STACK, &limit);
    }
    if (limitAddressSpace) {
      const rlimit limit{rlim_t(limitMb) << 20, rlim_t(limitMb) << 20};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (fileSizeLimit >= 0) {
      // The signal keeps its default action (ending the program): our programs must ignore
      // it themselves, so that a write past the limit fails as on a full disk.
      std::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
  });
  p.setProcessEnvironment(env);
  p.start(program, args);
  TProcessRun r;
  r.finished = p.waitForFinished(options.timeoutMs);
  if (!r.finished) p.kill(), p.waitForFinished();
  r.crashed = p.exitStatus() == QProcess::CrashExit;
  r.exitCode = r.finished && !r.crashed ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

pid_t EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace qx::test
