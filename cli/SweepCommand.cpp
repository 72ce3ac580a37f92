// qalvex-cli sweep: every room (or the given ones) in turn as the fire room, on all cores; the
// worst case for every room and calculation point. Ctrl+C lets the scenarios under way finish
// and keeps what is done.
#include <unistd.h>

#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/ProjectLoad.h"
#include "cli/SweepOutput.h"
#include "common/AtomicFile.h"
#include "plan/GraphicQX.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"
#include "results/SweepWorstCase.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void onInterrupt(int) {
  gInterrupted = 1;
  std::signal(SIGINT, SIG_DFL);  // a second Ctrl+C ends the program at once
}

// One line on a terminal: scenarios done, the ones under way, time left.
class TerminalSweepProgress : public qx::ISweepProgress {
 public:
  TerminalSweepProgress(const qx::TSweepInput& input, bool show) : input_(input), show_(show) {}
  ~TerminalSweepProgress() override {
    if (printed_) err_ << "\n";
  }

  void Update(const qx::TSweepStatus& s) override {
    if (!show_) return;
    err_ << "\r\x1b[K" << QStringLiteral("сценарии: ") << qx::SweepStatusText(input_, s);
    err_.flush();
    printed_ = true;
  }
  bool ShouldStop() override { return gInterrupted != 0; }

 private:
  const qx::TSweepInput& input_;
  bool show_;
  bool printed_ = false;
  QTextStream err_{stderr};
};

struct Options {
  QString project, rooms, output, csv;
  int jobs = 0;
};

bool parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--rooms" && hasValue) {
      o.rooms = args[++i];
    } else if (args[i] == "--jobs" && hasValue) {
      bool ok = false;
      o.jobs = args[++i].toInt(&ok);
      if (!ok || o.jobs < 1) return false;
    } else if (args[i] == "-o" && hasValue) {
      o.output = args[++i];
    } else if (args[i] == "--csv" && hasValue) {
      o.csv = args[++i];
    } else if (o.project.isEmpty() && !args[i].startsWith('-')) {
      o.project = args[i];
    } else {
      return false;
    }
  }
  return !o.project.isEmpty();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  const qx::TFileWriteResult written = qx::WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli sweep: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

int runSweep(const QStringList& args) {
  using namespace qx;
  QTextStream err(stderr);
  Options o;
  if (!parse(args, o)) {
    err << "Usage: qalvex-cli sweep PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE]\n";
    return 2;
  }
  cli::TRecordedMessages messages;
  const auto doc = cli::LoadProjectForCommand("sweep", o.project, &messages);
  if (!doc) return 2;
  messages.shown.clear();  // a background image that does not decode is no plan problem

  std::vector<int> rooms;
  if (!o.rooms.isEmpty()) {
    const auto parsed = cli::ParseRoomNumbers(o.rooms, int(doc->Rooms.size()));
    if (!parsed) {
      err << "qalvex-cli sweep: --rooms needs different room numbers from 1 to " << doc->Rooms.size()
          << ", separated by commas\n";
      return 2;
    }
    rooms = *parsed;
  }
  if (doc->Rooms.empty()) {
    err << "qalvex-cli sweep: the plan has no rooms\n";
    return 1;
  }
  if (doc->ModelParams.Nu == 0) {
    err << cli::ForTerminal(
               QStringLiteral("Не указан коэффициент полноты сгорания.\r\nУкажите коэффициент в настройках"))
        << "\n";
    return 1;
  }

  std::optional<TSweepInput> input;
  try {
    input.emplace(*doc, rooms);
  } catch (const std::exception& e) {
    err << cli::ForTerminal(QStringLiteral("Ошибка при инициализации расчета: \r\n") +
                            QString::fromUtf8(e.what()))
        << "\n";
    return 1;
  }
  // Each scenario passes the plan check with its own fire room, as `calc --fire-room` does.
  const int projectFireRoom = doc->FireRoom();
  for (int i = 0; i < input->ScenarioCount(); ++i) {
    doc->SetFireRoom(input->FireRoom(i));
    messages.shown.clear();
    if (!doc->CheckErrors()) input->Refuse(i, messages.shown.value(0, QStringLiteral("Ошибка в плане")));
  }
  doc->SetFireRoom(projectFireRoom);

  gInterrupted = 0;
  const auto previousHandler = std::signal(SIGINT, onInterrupt);
  const int jobs = o.jobs > 0 ? o.jobs : DefaultSweepJobs();
  err << "qalvex-cli sweep: " << input->ScenarioCount() << " scenarios on "
      << std::min(jobs, input->ScenarioCount()) << " worker threads\n";
  err.flush();
  TSweepResult sweep;
  {
    TerminalSweepProgress progress(*input, isatty(STDERR_FILENO) != 0);
    sweep = RunSweep(*input, jobs, &progress);
  }
  std::signal(SIGINT, previousHandler);

  int exitCode = sweep.FailedCount() > 0 ? 1 : 0;
  if (sweep.Stopped) {
    err << "qalvex-cli sweep: interrupted after " << input->ScenarioCount() - sweep.NotRunCount() << " of "
        << input->ScenarioCount() << " scenarios; the results so far follow\n";
    exitCode = 130;
  }
  QTextStream(stdout) << cli::ForTerminal(cli::SweepReportText(sweep));
  if (!o.output.isEmpty() && !writeFile(o.output, cli::SweepJson(sweep))) exitCode = 2;
  if (!o.csv.isEmpty() && !writeFile(o.csv, WorstCaseCsv(WorstCase(sweep)))) exitCode = 2;
  return exitCode;
}

const qx::cli::Registration reg{
    "sweep", "PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE]",
    "every room (or rooms N, M, ...; 1 = the plan's first room) in turn as the fire room, on N worker\n"
    "      threads (default: one per core); prints for every room and calculation point the earliest\n"
    "      blocking time, its factor and fire room; -o writes every scenario's blocking times, --csv the\n"
    "      worst-case table; Ctrl+C lets the scenarios under way finish and keeps what is done",
    &runSweep};

}  // namespace
