// qalvex-cli sweep: every room (or the given ones) in turn as the fire room, on all cores or on
// the processes of an MPI job; the worst case for every room and calculation point. -o is
// written at the start, at every checkpoint and at every end: Ctrl+C, SIGTERM, SIGHUP or a
// closed output lets the scenarios under way finish (a second one does not wait for them) and
// keeps what is done; --resume computes only the scenarios such a result misses.
#include <unistd.h>

#include <QCryptographicHash>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/JobOptions.h"
#include "cli/JobProgress.h"
#include "cli/JobResultFile.h"
#include "cli/JobSignals.h"
#include "cli/MpiTasks.h"
#include "cli/ProjectLoad.h"
#include "cli/SweepOutput.h"
#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/EvacReport.h"
#include "results/JobStatusText.h"
#include "results/Sweep.h"
#include "results/SweepEvacuation.h"
#include "results/SweepInput.h"
#include "results/SweepMatrix.h"
#include "results/SweepSerial.h"
#include "results/SweepWorstCase.h"

namespace {

constexpr qint64 kResultFileLimit = qint64(1) << 30;

const char* const kUsage =
    "Usage: qalvex-cli sweep PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE]"
    " [--matrix FILE] [--resume SWEEP.json] [--checkpoint SECONDS] [--mpi] [--worker-timeout SECONDS]\n";

// One line on a terminal: scenarios done, the ones under way, time left; `tick` runs at every
// report, on the thread that runs the sweep.
class TerminalSweepProgress : public qx::cli::TTerminalJobProgress {
 public:
  TerminalSweepProgress(
      const qx::TSweepInput& input, bool show, std::function<void()> tick = [] {})
      : TTerminalJobProgress(
            [&input](const qx::TSweepStatus& s) {
              return QStringLiteral("сценарии: ") + qx::SweepStatusText(input, s);
            },
            show, qx::cli::TJobEndSignals::Received()),
        FTick(std::move(tick)) {}
  void Update(const qx::TSweepStatus& status) override {
    TTerminalJobProgress::Update(status);
    FTick();
  }

 private:
  std::function<void()> FTick;
};

// The shared options (Input: the project file) and the command's own.
struct Options : qx::cli::TJobOptions {
  QStringList args;  // as given, for the command that continues the sweep
  QString rooms, matrix;
};

bool parse(const QStringList& args, Options& o) {
  const auto into = [](QString& option) {
    return [&option](const QString& value) {
      option = value;
      return true;
    };
  };
  o.args = args;
  return qx::cli::ParseJobOptions(args, {{"--rooms", into(o.rooms)}, {"--matrix", into(o.matrix)}}, o);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  const qx::TFileWriteResult written = qx::WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli sweep: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

// The evacuation of the project's people, when it has people whose evacuation can be computed:
// the routes once, checked against the scenarios of any sweep of the project.
class SweepEvacuation {
 public:
  SweepEvacuation() = default;
  SweepEvacuation(qx::TReportEvacuation routes, const qx::TModelParams& params)
      : FRoutes(std::move(routes)), FParams(params) {}
  std::optional<qx::TSweepEvacuation> Of(const qx::TSweepResult& sweep) const {
    if (!FRoutes) return std::nullopt;
    return qx::SweepEvacuation(sweep, *FRoutes, FParams);
  }

 private:
  std::optional<qx::TReportEvacuation> FRoutes;
  qx::TModelParams FParams;
};

// The same input on every process of an MPI job: the project, its rooms, the preparation's
// refusals and the evacuation. Nonzero: the exit code, with what went wrong already said. The
// reason the people's evacuation cannot be computed is a note (`sayNote`: once per job), and
// the sweep runs without it.
int prepare(const Options& o, std::optional<qx::TSweepInput>& input, QString& projectSha256,
            SweepEvacuation& evacuation, bool sayNote = true) {
  using namespace qx;
  QTextStream err(stderr);
  const TFileReadResult project = ReadRegularFile(o.Input, file_limits::kProject);
  if (!project) {
    err << "qalvex-cli sweep: " << project.error << "\n";
    return 2;
  }
  projectSha256 =
      QString::fromLatin1(QCryptographicHash::hash(project.bytes, QCryptographicHash::Sha256).toHex());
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
  const TModelParams params = prepared.Input().ModelParams;
  try {
    input.emplace(std::move(prepared.Input()), rooms);
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return 1;
  }
  if (std::optional<TReportEvacuation> routes = ReportEvacuationOf(*doc)) {
    if (routes->Input)
      evacuation = SweepEvacuation(std::move(*routes), params);
    else if (sayNote)
      err << "qalvex-cli sweep: note: the evacuation is not checked: " << cli::ForTerminal(routes->Problem)
          << "\n";
  }
  return 0;
}

// The sweep so far, added to as scenarios finish (by the workers under threads) while the
// thread that runs the sweep saves it.
class SweepSoFar {
 public:
  SweepSoFar(qx::TSweepResult sweep, const SweepEvacuation& evacuation)
      : FSweep(std::move(sweep)), FEvacuation(evacuation) {}
  void Set(int index, const qx::TSweepScenario& scenario) {
    std::lock_guard guard(FLock);
    FSweep.Scenarios[std::size_t(index)] = scenario;
  }
  // The JSON and the number of finished scenarios it holds.
  std::pair<QByteArray, int> Json(const QString& projectSha256) {
    std::lock_guard guard(FLock);
    FSweep.Stopped = FSweep.NotRunCount() > 0;
    const std::optional<qx::TSweepEvacuation> evacuation = FEvacuation.Of(FSweep);
    return {qx::cli::SweepJson(FSweep, projectSha256, evacuation ? &*evacuation : nullptr), Finished()};
  }
  int Finished() const { return int(FSweep.Scenarios.size()) - FSweep.NotRunCount(); }

 private:
  std::mutex FLock;
  qx::TSweepResult FSweep;
  const SweepEvacuation& FEvacuation;
};

// The result file while the sweep runs, when -o is given.
class SweepFile {
 public:
  SweepFile(const Options& o, const QString& projectSha256, const QString& launcher = {})
      : FSha(projectSha256),
        FFile("sweep", o.Output, o.CheckpointSeconds, o.args, launcher),
        FOn(!o.Output.isEmpty()) {}
  bool Write(SweepSoFar& sweep) {
    if (!FOn) return true;
    const auto [bytes, finished] = sweep.Json(FSha);
    return FFile.Write(bytes, finished);
  }
  void WriteIfDue(SweepSoFar& sweep) {
    if (FOn) FFile.WriteIfDue([&] { return sweep.Json(FSha).first; }, sweep.Finished());
  }
  void SayWhatIsSaved(int total) const {
    if (FOn) FFile.SayWhatIsSaved(total, "scenarios");
  }
  const QString& Sha() const { return FSha; }

 private:
  QString FSha;
  qx::cli::TJobResultFile FFile;
  bool FOn;
};

// The sweep to continue (every scenario not run without --resume); nothing, with the reason
// said, when the file does not fit.
std::optional<qx::TSweepResult> earlier(const Options& o, const qx::TSweepInput& input, const QString& sha) {
  using namespace qx;
  TSweepResult sweep;
  if (o.Resume.isEmpty()) {
    sweep.Tmodel = input.Tmodel();
    for (int i = 0; i < input.ScenarioCount(); ++i) {
      TSweepScenario& s = sweep.Scenarios.emplace_back();
      s.FireRoom = input.FireRoom(i);
      s.FireRoomName = input.RoomName(s.FireRoom);
    }
    return sweep;
  }
  QTextStream err(stderr);
  const TFileReadResult file = ReadRegularFile(o.Resume, kResultFileLimit);
  if (!file) {
    err << "qalvex-cli sweep: " << file.error << "\n";
    return std::nullopt;
  }
  try {
    return cli::ReadSweepResult(file.bytes, input, sha);
  } catch (const std::exception& e) {
    err << "qalvex-cli sweep: --resume " << o.Resume << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// "3 scenarios on 2 worker threads", "3 scenarios, 2 to compute on 2 worker threads"
void sayStart(const Options& o, int total, int missing, int workers, const char* what) {
  QTextStream err(stderr);
  err << "qalvex-cli sweep: " << total << " scenarios";
  if (!o.Resume.isEmpty()) err << ", " << missing << " to compute";
  err << " on " << workers << " " << what << "\n";
  err.flush();
}

// False when a file could not be written.
bool writeTables(const Options& o, const qx::TSweepResult& sweep) {
  using namespace qx;
  bool written = true;
  if (!o.Csv.isEmpty()) written &= writeFile(o.Csv, WorstCaseCsv(WorstCase(sweep)));
  if (!o.matrix.isEmpty()) written &= writeFile(o.matrix, SweepMatrixCsv(SweepMatrix(sweep)));
  return written;
}

// Writes the files, then prints the report (a reader that has gone away costs nothing).
int finish(const Options& o, SweepFile& file, const qx::TSweepResult& sweep,
           const SweepEvacuation& evacuation) {
  int exitCode = sweep.FailedCount() > 0 ? 1 : 0;
  SweepSoFar final(sweep, evacuation);
  const bool written = file.Write(final) & writeTables(o, sweep);
  const int total = int(sweep.Scenarios.size());
  QTextStream err(stderr);
  if (sweep.Stopped) {
    err << "qalvex-cli sweep: interrupted after " << total - sweep.NotRunCount() << " of " << total
        << " scenarios; the results so far follow\n";
    exitCode = 130;
  }
  if (sweep.Stopped || !written) file.SayWhatIsSaved(total);
  err.flush();
  const std::optional<qx::TSweepEvacuation> checked = evacuation.Of(sweep);
  QTextStream(stdout) << qx::cli::ForTerminal(qx::cli::SweepReportText(sweep, checked ? &*checked : nullptr));
  return written ? exitCode : 2;
}

int runOnThreads(const Options& o) {
  using namespace qx;
  std::optional<TSweepInput> input;
  QString sha;
  SweepEvacuation evacuation;
  if (const int code = prepare(o, input, sha, evacuation)) return code;
  const std::optional<TSweepResult> before = earlier(o, *input, sha);
  if (!before) return 2;
  SweepSoFar soFar(*before, evacuation);
  SweepFile file(o, sha);
  if (!file.Write(soFar)) return 2;  // before any scenario
  const int jobs = o.Jobs > 0 ? o.Jobs : DefaultSweepJobs();
  const int missing = before->NotRunCount();
  sayStart(o, input->ScenarioCount(), missing, std::min(jobs, std::max(missing, 1)), "worker threads");
  TSweepResult sweep;
  {
    TerminalSweepProgress progress(*input, isatty(STDERR_FILENO) != 0, [&] {
      if (cli::TJobEndSignals::Received() >= 2) {
        // Asked twice: the scenarios under way are not waited for.
        file.Write(soFar);
        QTextStream(stderr) << "\nqalvex-cli sweep: interrupted again; the scenarios under way are dropped\n";
        file.SayWhatIsSaved(input->ScenarioCount());
        std::_Exit(130);
      }
      file.WriteIfDue(soFar);
    });
    sweep = RunSweep(*input, jobs, &progress,
                     {&*before, [&](int index, const TSweepScenario& s) { soFar.Set(index, s); }});
  }
  return finish(o, file, sweep, evacuation);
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
  QString sha;
  SweepEvacuation evacuation;
  const bool root = session.Rank() == 0;
  // A process that cannot start ends the job: the others would wait for it for ever.
  if (const int code = prepare(o, input, sha, evacuation, root)) session.Abort(code);
  std::optional<TSweepResult> before = TSweepResult{};
  if (root) before = earlier(o, *input, sha);
  if (!before) session.Abort(2);
  TSweepResult sweep = *before;
  SweepSoFar soFar(sweep, evacuation);
  SweepFile file(o, sha, QStringLiteral("mpirun -np %1 ").arg(session.Size()));
  if (root && !file.Write(soFar)) session.Abort(2);

  cli::TMpiTasks tasks;
  for (std::size_t i = 0; i < sweep.Scenarios.size(); ++i)
    if (sweep.Scenarios[i].State == TSweepScenario::ssNotRun) tasks.Tasks.push_back(int(i));
  if (root) sayStart(o, input->ScenarioCount(), int(tasks.Tasks.size()), session.Size(), "MPI processes");
  tasks.Compute = [&](int index) { return SweepScenarioBytes(RunSweepScenario(*input, index)); };
  tasks.WorkerTimeoutSeconds = o.WorkerTimeoutSeconds;
  std::optional<TerminalSweepProgress> progress;
  progress.emplace(*input, root && isatty(STDERR_FILENO) != 0);
  TSweepStatus status;
  status.Total = int(tasks.Tasks.size());
  const auto start = std::chrono::steady_clock::now();
  tasks.Received = [&](int index, const QByteArray& bytes) {
    TSweepScenario& s = sweep.Scenarios[std::size_t(index)];
    if (auto received = SweepScenarioFromBytes(bytes)) {
      s = std::move(*received);
    } else {
      s.State = TSweepScenario::ssFailed;
      s.Error = QStringLiteral("Повреждённый результат от другого процесса");
    }
    soFar.Set(index, s);
    ++status.Finished;
    if (s.State == TSweepScenario::ssFailed) ++status.Failed;
    status.Fraction = status.Total > 0 ? double(status.Finished) / status.Total : 1;
    status.ElapsedMs = std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    progress->Update(status);
  };
  // Every ending signal is answered at once with the file and what it holds: the job may be
  // ended for good moments later (mpirun ends every process once one has died).
  int signalsAnswered = 0;
  tasks.ShouldStop = [&] {
    file.WriteIfDue(soFar);
    const int received = cli::TJobEndSignals::Received();
    if (received > signalsAnswered) {
      signalsAnswered = received;
      file.Write(soFar);
      file.SayWhatIsSaved(input->ScenarioCount());
    }
    return received > 0;
  };
  tasks.Silent = [&](int rank, double seconds) {
    err << "\nqalvex-cli sweep: MPI process " << rank << " has not answered for " << seconds
        << " s; its scenarios go to the other processes and the job ends without it\n";
    err.flush();
  };
  const std::vector<int> silent = cli::DistributeTasks(session, tasks);
  progress.reset();  // ends the progress line
  if (!root) return 0;
  sweep.Stopped = sweep.NotRunCount() > 0;
  const int exitCode = finish(o, file, sweep, evacuation);
  if (!silent.empty()) {
    QStringList ranks;
    for (int rank : silent) ranks << QString::number(rank);
    err << "qalvex-cli sweep: finished without MPI process " << ranks.join(QStringLiteral(", "))
        << ", which did not answer; the job is ended\n";
    err.flush();
    session.Abort(exitCode);  // MPI's own end would wait for it
  }
  return exitCode;
}

int runSweep(const QStringList& args) {
  Options o;
  if (!parse(args, o)) {
    QTextStream(stderr) << kUsage;
    return 2;
  }
  const qx::cli::TJobEndSignals endSignals;
  return o.Mpi ? runWithMpi(o) : runOnThreads(o);
}

const qx::cli::Registration reg{
    "sweep",
    "PROJECT.qxt [--rooms N,M,...] [--jobs N] [-o SWEEP.json] [--csv FILE] [--matrix FILE] [--resume "
    "SWEEP.json] "
    "[--checkpoint SECONDS] [--mpi] [--worker-timeout SECONDS]",
    "every room (or rooms N, M, ...; 1 = the plan's first room) in turn as the fire room, on N worker\n"
    "      threads (default: one per core); prints for every room and calculation point the earliest\n"
    "      blocking time, its factor and fire room, also by a fire in another room, and the design\n"
    "      fire (the fire that blocks an escape route first); in a project with people also every\n"
    "      scenario's evacuation and the worst fire for it; -o writes every scenario's blocking\n"
    "      times, --csv the worst-case table, --matrix the blocking time of every place with every\n"
    "      fire room (CSV); --mpi spreads the scenarios over the processes of an MPI job, with the\n"
    "      same output:  mpirun -np 8 qalvex-cli sweep PROJECT.qxt --mpi -o SWEEP.json; -o is written\n"
    "      at the start, every --checkpoint SECONDS (default 60) and at every end; Ctrl+C, SIGTERM,\n"
    "      SIGHUP and a closed output let the scenarios under way finish (a second one does not wait\n"
    "      for them) and keep what is done; --resume SWEEP.json (with -o) computes only the scenarios\n"
    "      that result of the same project and rooms misses; under MPI a process silent for\n"
    "      --worker-timeout SECONDS (default: 20 times the slowest scenario, at least 60) has its\n"
    "      scenario given to another",
    &runSweep};

}  // namespace
