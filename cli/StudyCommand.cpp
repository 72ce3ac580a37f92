// qalvex-cli study: a probabilistic study of a project, the samples on worker threads or on the
// processes of an MPI job. The result file is written at the start, at every checkpoint and at
// every end: Ctrl+C, SIGTERM, SIGHUP or a closed output lets the samples under way finish (a
// second one does not wait for them) and keeps the finished ones; --resume computes only the
// missing samples of such a result.
#include <unistd.h>

#include <QCryptographicHash>
#include <QJsonDocument>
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
#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/JobStatusText.h"
#include "results/Study.h"
#include "results/StudyEvacuation.h"
#include "results/StudyResultFile.h"
#include "results/StudyStats.h"
#include "results/Sweep.h"

namespace {

using namespace qx;

constexpr qint64 kStudyFileLimit = qint64(16) << 20;
constexpr qint64 kResultFileLimit = qint64(1) << 30;

const char* const kUsage =
    "Usage: qalvex-cli study STUDY.json -o RESULT.json [--jobs N] [--csv FILE] [--evacuation-time T]\n"
    "       [--resume RESULT.json] [--checkpoint SECONDS] [--mpi] [--worker-timeout SECONDS]\n";

// The shared options (Input: the study file) and the command's own.
struct Options : cli::TJobOptions {
  QStringList args;  // as given, for the command that continues the study
  std::optional<double> evacuationTime;
  // The option's, else the study file's.
  std::optional<double> EvacuationTime(const TStudySetup& setup) const {
    return evacuationTime ? evacuationTime : setup.EvacuationTime;
  }
};

bool parse(const QStringList& args, Options& o) {
  const auto evacuationTime = [&o](const QString& value) {
    bool ok = false;
    o.evacuationTime = value.toDouble(&ok);
    return ok && *o.evacuationTime > 0 && std::isfinite(*o.evacuationTime);
  };
  o.args = args;
  if (!cli::ParseJobOptions(args, {{"--evacuation-time", evacuationTime}}, o)) return false;
  return !o.Output.isEmpty();
}

// One line on a terminal (or every 10 s a line in a log): samples done, failed, time left;
// `tick` runs at every report, on the thread that runs the study.
class StudyProgress : public cli::TTerminalJobProgress {
 public:
  StudyProgress(bool show, std::function<void()> tick)
      : TTerminalJobProgress(
            [](const TSweepStatus& s) {
              return QStringLiteral("выборка: ") +
                     JobStatusText(s, {QStringLiteral("готово"), QStringLiteral("осталось")});
            },
            show, cli::TJobEndSignals::Received(), "study"),
        FTick(std::move(tick)) {}
  void Update(const TSweepStatus& status) override {
    TTerminalJobProgress::Update(status);
    FTick();
  }

 private:
  std::function<void()> FTick;
};

bool writeFile(const QString& path, const QByteArray& bytes) {
  const TFileWriteResult written = WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli study: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

// The finished samples, added to as they arrive (by the workers under threads) while the
// thread that runs the study saves them.
class StudySamples {
 public:
  StudySamples(const TStudyRunInfo& info, const Options& o, std::vector<TStudySampleResult> resumed)
      : FInfo(info), FOptions(o), FSamples(std::move(resumed)) {}
  void Add(TStudySampleResult s) {
    std::lock_guard guard(FLock);
    FSamples.push_back(std::move(s));
  }
  int Count() {
    std::lock_guard guard(FLock);
    return int(FSamples.size());
  }
  QByteArray Json() {
    std::lock_guard guard(FLock);
    return StudyResultJson(FInfo, FSamples, FOptions.EvacuationTime(FInfo.Setup));
  }
  // Once the samples under way are in.
  const std::vector<TStudySampleResult>& All() const { return FSamples; }

 private:
  const TStudyRunInfo& FInfo;
  const Options& FOptions;
  std::mutex FLock;
  std::vector<TStudySampleResult> FSamples;
};

// The failure of the evacuation with its interval and the rooms' table, for the terminal.
QString EvacSummaryText(const TStudyEvacSummary& summary) {
  const auto share = [](const std::optional<double>& p) {
    return p ? QString::number(*p, 'g', 6) : QStringLiteral("-");
  };
  QString text =
      QStringLiteral(
          "Вероятность того, что эвакуация не обеспечена: %1 (%2 из %3), интервал %4 %: %5 .. %6\n")
          .arg(share(summary.Probability))
          .arg(summary.Failed)
          .arg(summary.Samples)
          .arg(kStudyConfidence * 100)
          .arg(QString::number(summary.Interval.Low, 'g', 6), QString::number(summary.Interval.High, 'g', 6));
  text += QStringLiteral("Помещение: вероятность того, что эвакуация не обеспечена\n");
  for (const TStudyEvacRoomSummary& room : summary.Rooms)
    text +=
        QStringLiteral("%1 %2: %3\n").arg(room.Room.Room + 1).arg(room.Room.Name, share(room.Probability));
  return text;
}

// The percentiles per place for the terminal.
QString SummaryText(const TStudyRunInfo& info, const std::vector<TStudySampleResult>& samples) {
  QString text =
      QStringLiteral("Время блокирования по выборке, с (5 %, 50 %, 95 %; \"-\": не достигнуто за %1 с)\n")
          .arg(info.Tmodel);
  for (const TStudyPlaceSummary& row : SummarisePlaces(info.Places, samples)) {
    text += row.Place.Name + QStringLiteral(": ");
    QStringList cells;
    for (const TStudyPercentile& pc : row.Percentiles)
      cells << (pc.Time ? QString::number(*pc.Time, 'g', 6) : QStringLiteral("-"));
    text += cells.join(QStringLiteral(" / ")) +
            QStringLiteral("; заблокировано в %1 из %2\n").arg(row.Blocked).arg(row.Samples);
  }
  if (!info.EvacRooms.empty()) text += EvacSummaryText(SummariseEvacuation(info.EvacRooms, samples));
  return text;
}

// Everything the samples need: the study, the project and the engine's input of every
// candidate fire room. Prints why not and returns the exit code when it cannot be made.
struct Prepared {
  std::unique_ptr<TGraphicQX> doc;
  std::unique_ptr<TStudyInput> input;
  TStudyRunInfo info;
};

int prepare(const Options& o, Prepared& p) {
  QTextStream err(stderr);
  const TFileReadResult study = ReadRegularFile(o.Input, kStudyFileLimit);
  if (!study) {
    err << "qalvex-cli study: " << study.error << "\n";
    return 2;
  }
  try {
    p.info.Setup = ReadStudySetup(study.bytes);
  } catch (const EStudyFileError& e) {
    err << "qalvex-cli study: " << o.Input << ": " << e.what() << "\n";
    return 2;
  }
  const QString projectPath = StudyProjectPath(p.info.Setup, o.Input);
  const TFileReadResult project = ReadRegularFile(projectPath, file_limits::kProject);
  if (!project) {
    err << "qalvex-cli study: " << project.error << "\n";
    return 2;
  }
  p.info.ProjectSha256 =
      QString::fromLatin1(QCryptographicHash::hash(project.bytes, QCryptographicHash::Sha256).toHex());
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  p.doc = cli::LoadProjectForCommand("study", projectPath, &messages);
  if (!p.doc) return 2;
  // Checked with every room as the fire room, as the window checks a study: the study's
  // candidates are rooms of the plan, and the study file is read against the plan below.
  TRunPreparation prepared = PrepareRun(*p.doc, TRunFireRooms::EveryRoom());
  if (!prepared.Ready()) {
    err << cli::ForTerminal(prepared.Problem().Text) << "\n";
    return 1;
  }
  TStudyEvacPreparation evac = PrepareStudyEvacuation(*p.doc);
  if (const auto* problem = std::get_if<TRunProblem>(&evac)) {
    err << cli::ForTerminal(problem->Text) << "\n";
    return 1;
  }
  try {
    p.input = std::make_unique<TStudyInput>(p.info.Setup, std::move(prepared.Input()),
                                            std::get<std::optional<TEvacInput>>(std::move(evac)));
  } catch (const EStudyFileError& e) {
    err << "qalvex-cli study: " << o.Input << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return 1;
  }
  const QString sha256 = p.info.ProjectSha256;
  p.info = StudyRunInfoOf(*p.input);
  p.info.ProjectSha256 = sha256;
  return 0;
}

// The samples of the result file to resume; nothing (and a message) when it does not fit.
std::optional<std::vector<TStudySampleResult>> resumed(const Options& o, const TStudyRunInfo& info) {
  if (o.Resume.isEmpty()) return std::vector<TStudySampleResult>{};
  QTextStream err(stderr);
  const TFileReadResult file = ReadRegularFile(o.Resume, kResultFileLimit);
  if (!file) {
    err << "qalvex-cli study: " << file.error << "\n";
    return std::nullopt;
  }
  try {
    return ReadStudyResult(info, file.bytes);
  } catch (const std::exception& e) {
    err << "qalvex-cli study: --resume " << o.Resume << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// Writes the result and the table, then prints the summary (a reader that has gone away costs
// nothing); the exit code.
int finish(const Options& o, cli::TJobResultFile& file, const TStudyRunInfo& info, StudySamples& done) {
  QTextStream err(stderr);
  const std::vector<TStudySampleResult>& samples = done.All();
  const int failed = int(std::count_if(samples.begin(), samples.end(), [](auto& s) { return !s.Ok(); }));
  int exitCode = failed > 0 ? 1 : 0;
  const bool written = file.Write(done.Json(), int(samples.size()));
  if (!written) exitCode = 2;
  if (!o.Csv.isEmpty() &&
      !writeFile(o.Csv, StudyPlacesCsv(SummarisePlaces(info.Places, samples, o.EvacuationTime(info.Setup)),
                                       o.EvacuationTime(info.Setup))))
    exitCode = 2;
  if (int(samples.size()) < info.Setup.Samples) {
    err << "qalvex-cli study: interrupted after " << samples.size() << " of " << info.Setup.Samples
        << " samples\n";
    if (written) exitCode = 130;
  } else if (failed > 0) {
    err << "qalvex-cli study: " << failed << " of " << samples.size() << " samples failed (see \"error\" in "
        << o.Output << ")\n";
  }
  if (!written || int(samples.size()) < info.Setup.Samples)
    file.SayWhatIsSaved(info.Setup.Samples, "samples");
  err.flush();
  QTextStream(stdout) << cli::ForTerminal(SummaryText(info, samples));
  return exitCode;
}

int runOnThreads(const Options& o) {
  Prepared p;
  if (const int code = prepare(o, p)) return code;
  auto resumedSamples = resumed(o, p.info);
  if (!resumedSamples) return 2;
  const std::vector<int> missing = MissingSamples(p.info.Setup, *resumedSamples);
  StudySamples done(p.info, o, std::move(*resumedSamples));
  cli::TJobResultFile file("study", o.Output, o.CheckpointSeconds, o.args);
  if (!file.Write(done.Json(), done.Count())) return 2;  // before any sample

  const int jobs = std::min(o.Jobs > 0 ? o.Jobs : DefaultSweepJobs(), std::max(1, int(missing.size())));
  QTextStream(stderr) << "qalvex-cli study: " << p.info.Setup.Samples << " samples, " << missing.size()
                      << " to compute on " << jobs << " worker threads\n";
  StudyProgress progress(isatty(STDERR_FILENO) != 0, [&] {
    if (cli::TJobEndSignals::Received() >= 2) {
      // Asked twice: the samples under way are not waited for.
      file.Write(done.Json(), done.Count());
      QTextStream(stderr) << "\nqalvex-cli study: interrupted again; the samples under way are dropped\n";
      file.SayWhatIsSaved(p.info.Setup.Samples, "samples");
      std::_Exit(130);
    }
    file.WriteIfDue([&] { return done.Json(); }, done.Count());
  });
  RunStudySamples(*p.input, missing, jobs, &progress, [&](const TStudySampleResult& s) { done.Add(s); });
  return finish(o, file, p.info, done);
}

int runWithMpi(const Options& o) {
  QTextStream err(stderr);
  if (!cli::MpiBuilt()) {
    err << "qalvex-cli study: this qalvex-cli was built without MPI, so --mpi is not available\n";
    return 2;
  }
  const cli::TMpiSession session;
  Prepared p;
  // A process that cannot start ends the job: the others would wait for it for ever.
  if (const int code = prepare(o, p)) session.Abort(code);
  const bool root = session.Rank() == 0;
  std::optional<std::vector<TStudySampleResult>> resumedSamples = std::vector<TStudySampleResult>{};
  if (root) resumedSamples = resumed(o, p.info);
  if (!resumedSamples) session.Abort(2);
  const std::vector<int> missing = MissingSamples(p.info.Setup, *resumedSamples);
  StudySamples done(p.info, o, std::move(*resumedSamples));
  cli::TJobResultFile file("study", o.Output, o.CheckpointSeconds, o.args,
                           QStringLiteral("mpirun -np %1 ").arg(session.Size()));
  if (root && !file.Write(done.Json(), done.Count())) session.Abort(2);

  cli::TMpiTasks tasks;
  if (root) {
    tasks.Tasks = missing;
    err << "qalvex-cli study: " << p.info.Setup.Samples << " samples, " << tasks.Tasks.size()
        << " to compute on " << session.Size() << " MPI processes\n";
    err.flush();
  }
  const TStudyInput& input = *p.input;
  tasks.Compute = [&](int number) { return StudySampleJson(p.info, input.RunSample(number)); };
  tasks.WorkerTimeoutSeconds = o.WorkerTimeoutSeconds;
  StudyProgress progress(root && isatty(STDERR_FILENO) != 0, [] {});
  TSweepStatus status;
  status.Total = int(tasks.Tasks.size());
  const auto start = std::chrono::steady_clock::now();
  tasks.Received = [&](int, const QByteArray& bytes) {
    TStudySampleResult s = ReadStudySample(p.info, QJsonDocument::fromJson(bytes).object());
    ++status.Finished;
    if (!s.Ok()) ++status.Failed;
    done.Add(std::move(s));
    status.Fraction = status.Total > 0 ? double(status.Finished) / status.Total : 1;
    status.ElapsedMs = std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    progress.Update(status);
  };
  // Every ending signal is answered at once with the file and what it holds: the job may be
  // ended for good moments later (mpirun ends every process once one has died).
  int signalsAnswered = 0;
  tasks.ShouldStop = [&] {
    file.WriteIfDue([&] { return done.Json(); }, done.Count());
    const int received = cli::TJobEndSignals::Received();
    if (received > signalsAnswered) {
      signalsAnswered = received;
      file.Write(done.Json(), done.Count());
      file.SayWhatIsSaved(p.info.Setup.Samples, "samples");
    }
    return received > 0;
  };
  tasks.Silent = [&](int rank, double seconds) {
    err << "\nqalvex-cli study: MPI process " << rank << " has not answered for " << seconds
        << " s; its samples go to the other processes and the job ends without it\n";
    err.flush();
  };
  const std::vector<int> silent = cli::DistributeTasks(session, tasks);
  if (!root) return 0;
  const int exitCode = finish(o, file, p.info, done);
  if (!silent.empty()) {
    QStringList ranks;
    for (int rank : silent) ranks << QString::number(rank);
    err << "qalvex-cli study: finished without MPI process " << ranks.join(QStringLiteral(", "))
        << ", which did not answer; the job is ended\n";
    err.flush();
    session.Abort(exitCode);  // MPI's own end would wait for it
  }
  return exitCode;
}

int runStudy(const QStringList& args) {
  Options o;
  if (!parse(args, o)) {
    QTextStream(stderr) << kUsage;
    return 2;
  }
  const cli::TJobEndSignals endSignals;
  return o.Mpi ? runWithMpi(o) : runOnThreads(o);
}

const qx::cli::Registration reg{
    "study",
    "STUDY.json -o RESULT.json [--jobs N] [--csv FILE] [--evacuation-time T] [--resume RESULT.json] "
    "[--checkpoint SECONDS] [--mpi] [--worker-timeout SECONDS]",
    "probabilistic study: the project of the study file calculated once per sample with its fire-load\n"
    "      values and fire room drawn at random; writes every sample's blocking times and, per room and\n"
    "      calculation point, the 5 %, 50 % and 95 % blocking times with their 95 % confidence intervals;\n"
    "      for a project with people every sample's evacuation is checked: the probability that it is\n"
    "      not ensured with its exact 95 % interval, and per room with people",
    &runStudy,
    "Options:\n"
    "  --jobs N               worker threads (default: one per core)\n"
    "  -o RESULT.json         the result: per place the percentiles, per sample the drawn values and\n"
    "                         the blocking times (null: not reached within the modelled time)\n"
    "  --csv FILE             the per-place table as a CSV file\n"
    "  --evacuation-time T    also the probability per place that it is blocked earlier than T seconds\n"
    "  --resume RESULT.json   keep the samples of an interrupted result of the same study and project\n"
    "                         and compute only the missing ones; a result changed after it was\n"
    "                         written, or with samples the study cannot give, is refused\n"
    "  --checkpoint SECONDS   write the result at least this often while samples finish (default 60);\n"
    "                         it is also written at the start and at every end\n"
    "  --mpi                  spread the samples over the processes of an MPI job, one sample per\n"
    "                         process at a time:  mpirun -np 8 qalvex-cli study STUDY.json --mpi -o R.json\n"
    "  --worker-timeout SECONDS  with --mpi: a process silent this long has its sample given to\n"
    "                         another and the job ends without it (default: 20 times the slowest\n"
    "                         sample so far, at least 60)\n"
    "\n"
    "The study file (JSON; \"project\" is relative to the study file's folder):\n"
    "  {\"project\": \"office.qxt\", \"samples\": 500, \"seed\": 1, \"fire_rooms\": \"all\",\n"
    "   \"parameters\": {\"Qn\": {\"dist\": \"normal\", \"mean\": 13.8e6, \"sd\": 1e6, \"min\": 10e6, "
    "\"max\": 18e6}}}\n"
    "  fire_rooms: \"project\" (default), \"all\", or room numbers [1, 3, {\"room\": 5, \"weight\": 2}]\n"
    "  parameters: Qn, Vlin, PSIud_orig, D, Lo2, Li[0], Li[1], Li[2], Nu, Dist2Evak, FpMax, mf (units\n"
    "  of the engine's JSON input) and the evacuation's evac.PeopleFactor (every room's people\n"
    "  multiplied by it, 0..100000), evac.StartDelay (s, 0..3600), evac.PersonArea (m2, over 0 up to 1),\n"
    "  each {\"dist\": \"fixed\", \"value\"}, {\"dist\": \"uniform\", \"min\", "
    "\"max\"},\n"
    "  {\"dist\": \"triangular\", \"min\", \"mode\", \"max\"}, {\"dist\": \"normal\", \"mean\", \"sd\", "
    "\"min\", \"max\"}\n"
    "  or {\"dist\": \"lognormal\", \"mean\", \"sd\", \"min\", \"max\"} (mean and sd of the value itself);\n"
    "  a parameter not named keeps the project's value; \"evacuation_time\": T stands for\n"
    "  --evacuation-time T. The same seed gives the same samples on any\n"
    "  number of threads or processes; exit code 1 when some samples failed, 130 when interrupted.\n"
    "Ctrl+C, SIGTERM, SIGHUP and a closed output let the samples under way finish (a second one does\n"
    "not wait for them); the finished ones are kept and the command that continues is printed. Without\n"
    "a terminal the progress is printed every 10 s."};

}  // namespace
