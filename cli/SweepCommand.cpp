// qalvex-cli sweep: every room (or the given ones) in turn as the fire room, on all cores or on
// the processes of an MPI job; the worst case for every room and calculation point. Ctrl+C lets
// the scenarios under way finish and keeps what is done.
#include <unistd.h>

#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/JobOptions.h"
#include "cli/JobProgress.h"
#include "cli/MpiTasks.h"
#include "cli/ProjectLoad.h"
#include "cli/SweepOutput.h"
#include "common/AtomicFile.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/JobStatusText.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"
#include "results/SweepMatrix.h"
#include "results/SweepSerial.h"
#include "results/SweepWorstCase.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void onInterrupt(int signal) {
  gInterrupted = 1;
  std::signal(signal, SIG_DFL);  // a second Ctrl+C ends the program at once
}

const char* const kUsage =
    "Usage: qalvex-cli sweep PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE]"
    " [--matrix FILE] [--mpi]\n";

// One line on a terminal: scenarios done, the ones under way, time left.
class TerminalSweepProgress : public qx::cli::TTerminalJobProgress {
 public:
  TerminalSweepProgress(const qx::TSweepInput& input, bool show)
      : TTerminalJobProgress(
            [&input](const qx::TSweepStatus& s) {
              return QStringLiteral("сценарии: ") + qx::SweepStatusText(input, s);
            },
            show, gInterrupted) {}
};

// The shared options (Input: the project file) and the command's own.
struct Options : qx::cli::TJobOptions {
  QString rooms, matrix;
};

bool parse(const QStringList& args, Options& o) {
  const auto into = [](QString& option) {
    return [&option](const QString& value) {
      option = value;
      return true;
    };
  };
  return qx::cli::ParseJobOptions(args, {{"--rooms", into(o.rooms)}, {"--matrix", into(o.matrix)}}, o);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  const qx::TFileWriteResult written = qx::WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli sweep: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

// The same input on every process of an MPI job: the project, its rooms and the preparation's
// refusals. Nonzero: the exit code, with what went wrong already said.
int prepare(const Options& o, std::optional<qx::TSweepInput>& input) {
  using namespace qx;
  QTextStream err(stderr);
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto doc = cli::LoadProjectForCommand("sweep", o.Input, &messages);
  if (!doc) return 2;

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
  // Every scenario's fire room passes the plan check, as `calc --fire-room` checks it.
  TRunPreparation prepared = PrepareRun(*doc, TRunFireRooms::Each(rooms));
  if (!prepared.Ready()) {
    err << cli::ForTerminal(prepared.Problem().Text) << "\n";
    return 1;
  }
  try {
    input.emplace(std::move(prepared.Input()), rooms);
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return 1;
  }
  return 0;
}

// False when a file could not be written.
bool writeFiles(const Options& o, const qx::TSweepResult& sweep) {
  using namespace qx;
  bool written = true;
  if (!o.Output.isEmpty()) written &= writeFile(o.Output, cli::SweepJson(sweep));
  if (!o.Csv.isEmpty()) written &= writeFile(o.Csv, WorstCaseCsv(WorstCase(sweep)));
  if (!o.matrix.isEmpty()) written &= writeFile(o.matrix, SweepMatrixCsv(SweepMatrix(sweep)));
  return written;
}

int finish(const Options& o, const qx::TSweepInput& input, const qx::TSweepResult& sweep) {
  int exitCode = sweep.FailedCount() > 0 ? 1 : 0;
  if (sweep.Stopped) {
    QTextStream(stderr) << "qalvex-cli sweep: interrupted after "
                        << input.ScenarioCount() - sweep.NotRunCount() << " of " << input.ScenarioCount()
                        << " scenarios; the results so far follow\n";
    exitCode = 130;
  }
  QTextStream(stdout) << qx::cli::ForTerminal(qx::cli::SweepReportText(sweep));
  return writeFiles(o, sweep) ? exitCode : 2;
}

int runOnThreads(const Options& o) {
  using namespace qx;
  std::optional<TSweepInput> input;
  if (const int code = prepare(o, input)) return code;
  const int jobs = o.Jobs > 0 ? o.Jobs : DefaultSweepJobs();
  QTextStream err(stderr);
  err << "qalvex-cli sweep: " << input->ScenarioCount() << " scenarios on "
      << std::min(jobs, input->ScenarioCount()) << " worker threads\n";
  err.flush();
  TSweepResult sweep;
  {
    TerminalSweepProgress progress(*input, isatty(STDERR_FILENO) != 0);
    sweep = RunSweep(*input, jobs, &progress);
  }
  return finish(o, *input, sweep);
}

// Rank 0 hands out the scenarios and computes some itself; the result is the threaded one.
int runWithMpi(const Options& o) {
  using namespace qx;
  QTextStream err(stderr);
  if (!cli::MpiBuilt()) {
    err << "qalvex-cli sweep: this qalvex-cli was built without MPI, so --mpi is not available\n";
    return 2;
  }
  const cli::TMpiSession session;
  std::optional<TSweepInput> input;
  // A process that cannot start ends the job: the others would wait for it for ever.
  if (const int code = prepare(o, input)) session.Abort(code);
  const bool root = session.Rank() == 0;
  const int total = input->ScenarioCount();

  TSweepResult sweep;
  sweep.Tmodel = input->Tmodel();
  sweep.Scenarios.resize(std::size_t(total));
  cli::TMpiTasks tasks;
  for (int i = 0; i < total; ++i) {
    sweep.Scenarios[std::size_t(i)].FireRoom = input->FireRoom(i);
    sweep.Scenarios[std::size_t(i)].FireRoomName = input->RoomName(input->FireRoom(i));
    tasks.Tasks.push_back(i);
  }
  if (root) {
    err << "qalvex-cli sweep: " << total << " scenarios on " << session.Size() << " MPI processes\n";
    err.flush();
  }
  tasks.Compute = [&](int index) { return SweepScenarioBytes(RunSweepScenario(*input, index)); };
  std::optional<TerminalSweepProgress> progress;
  progress.emplace(*input, root && isatty(STDERR_FILENO) != 0);
  TSweepStatus status;
  status.Total = total;
  const auto start = std::chrono::steady_clock::now();
  tasks.Received = [&](int index, const QByteArray& bytes) {
    TSweepScenario& s = sweep.Scenarios[std::size_t(index)];
    if (auto received = SweepScenarioFromBytes(bytes)) {
      s = std::move(*received);
    } else {
      s.State = TSweepScenario::ssFailed;
      s.Error = QStringLiteral("Повреждённый результат от другого процесса");
    }
    ++status.Finished;
    if (s.State == TSweepScenario::ssFailed) ++status.Failed;
    status.Fraction = total > 0 ? double(status.Finished) / total : 1;
    status.ElapsedMs = std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    progress->Update(status);
  };
  bool stopped = false;
  // Stopped: what is finished is written at once, in case the job is ended before the
  // scenarios under way arrive; the files are written again when they have.
  tasks.ShouldStop = [&] {
    if (!gInterrupted) return false;
    if (!stopped) {
      sweep.Stopped = true;
      writeFiles(o, sweep);
    }
    stopped = true;
    return true;
  };
  cli::DistributeTasks(session, tasks);
  progress.reset();  // ends the progress line
  if (!root) return 0;
  sweep.Stopped = stopped && sweep.NotRunCount() > 0;
  return finish(o, *input, sweep);
}

int runSweep(const QStringList& args) {
  Options o;
  if (!parse(args, o)) {
    QTextStream(stderr) << kUsage;
    return 2;
  }
  gInterrupted = 0;
  // Under MPI, Ctrl+C reaches the processes from the job launcher as SIGTERM.
  const auto previousInt = std::signal(SIGINT, onInterrupt);
  const auto previousTerm = o.Mpi ? std::signal(SIGTERM, onInterrupt) : SIG_ERR;
  const int exitCode = o.Mpi ? runWithMpi(o) : runOnThreads(o);
  std::signal(SIGINT, previousInt);
  if (o.Mpi) std::signal(SIGTERM, previousTerm);
  return exitCode;
}

const qx::cli::Registration reg{
    "sweep", "PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE] [--matrix FILE] [--mpi]",
    "every room (or rooms N, M, ...; 1 = the plan's first room) in turn as the fire room, on N worker\n"
    "      threads (default: one per core); prints for every room and calculation point the earliest\n"
    "      blocking time, its factor and fire room, also by a fire in another room, and the design\n"
    "      fire (the fire that blocks an escape route first); -o writes every scenario's blocking\n"
    "      times, --csv the worst-case table, --matrix the blocking time of every place with every\n"
    "      fire room (CSV); --mpi spreads the scenarios over the processes of an MPI job, with the\n"
    "      same output:  mpirun -np 8 qalvex-cli sweep PROJECT.qxt --mpi -o SWEEP.json; Ctrl+C lets\n"
    "      the scenarios under way finish and keeps what is done",
    &runSweep};

}  // namespace
