// qalvex-cli study: a probabilistic study of a project, the samples on worker threads or on the
// processes of an MPI job. Ctrl+C (or SIGTERM) lets the samples under way finish and writes the
// finished ones; --resume computes only the missing samples of such a result.
#include <unistd.h>

#include <QCryptographicHash>
#include <QJsonDocument>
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
#include "cli/StudyOutput.h"
#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "plan/GraphicQX.h"
#include "plan/RunPreparation.h"
#include "results/JobStatusText.h"
#include "results/Study.h"
#include "results/StudyStats.h"
#include "results/Sweep.h"

namespace {

using namespace qx;

constexpr qint64 kStudyFileLimit = qint64(16) << 20;
constexpr qint64 kResultFileLimit = qint64(1) << 30;
// Under MPI a job may be ended from outside at any time (a batch system's time limit): rank 0
// writes what it has this often.
constexpr auto kCheckpointInterval = std::chrono::seconds(60);

volatile std::sig_atomic_t gInterrupted = 0;

void onInterrupt(int signal) {
  gInterrupted = 1;
  std::signal(signal, SIG_DFL);  // a second one ends the program at once
}

const char* const kUsage =
    "Usage: qalvex-cli study STUDY.json -o RESULT.json [--jobs N] [--csv FILE] [--evacuation-time T]\n"
    "       [--resume RESULT.json] [--mpi]\n";

// The shared options (Input: the study file) and the command's own.
struct Options : cli::TJobOptions {
  QString resume;
  std::optional<double> evacuationTime;
};

bool parse(const QStringList& args, Options& o) {
  const auto evacuationTime = [&o](const QString& value) {
    bool ok = false;
    o.evacuationTime = value.toDouble(&ok);
    return ok && *o.evacuationTime > 0 && std::isfinite(*o.evacuationTime);
  };
  const auto resume = [&o](const QString& value) {
    o.resume = value;
    return true;
  };
  if (!cli::ParseJobOptions(args, {{"--evacuation-time", evacuationTime}, {"--resume", resume}}, o))
    return false;
  return !o.Output.isEmpty();
}

// One line on a terminal: samples done, failed, time left.
class TerminalStudyProgress : public cli::TTerminalJobProgress {
 public:
  explicit TerminalStudyProgress(bool show)
      : TTerminalJobProgress(
            [](const TSweepStatus& s) {
              return QStringLiteral("выборка: ") +
                     JobStatusText(s, {QStringLiteral("готово"), QStringLiteral("осталось")});
            },
            show, gInterrupted) {}
};

bool writeFile(const QString& path, const QByteArray& bytes) {
  const TFileWriteResult written = WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli study: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

// The percentiles per place for the terminal.
QString SummaryText(const cli::TStudyRunInfo& info, const std::vector<TStudySampleResult>& samples) {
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
  return text;
}

// Everything the samples need: the study, the project and the engine's input of every
// candidate fire room. Prints why not and returns the exit code when it cannot be made.
struct Prepared {
  std::unique_ptr<TGraphicQX> doc;
  std::unique_ptr<TStudyInput> input;
  cli::TStudyRunInfo info;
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
  try {
    p.input = std::make_unique<TStudyInput>(p.info.Setup, std::move(prepared.Input()));
  } catch (const EStudyFileError& e) {
    err << "qalvex-cli study: " << o.Input << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return 1;
  }
  p.info.Tmodel = p.input->Tmodel();
  p.info.Places = p.input->Places();
  return 0;
}

// The samples of the result file to resume; nothing (and a message) when it does not fit.
std::optional<std::vector<TStudySampleResult>> resumed(const Options& o, const cli::TStudyRunInfo& info) {
  if (o.resume.isEmpty()) return std::vector<TStudySampleResult>{};
  QTextStream err(stderr);
  const TFileReadResult file = ReadRegularFile(o.resume, kResultFileLimit);
  if (!file) {
    err << "qalvex-cli study: " << file.error << "\n";
    return std::nullopt;
  }
  try {
    return cli::ReadStudyResult(info, file.bytes);
  } catch (const std::exception& e) {
    err << "qalvex-cli study: --resume " << o.resume << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// Writes the result and the table; the exit code.
int finish(const Options& o, const cli::TStudyRunInfo& info, const std::vector<TStudySampleResult>& samples) {
  QTextStream err(stderr);
  const int failed = int(std::count_if(samples.begin(), samples.end(), [](auto& s) { return !s.Ok(); }));
  int exitCode = failed > 0 ? 1 : 0;
  if (int(samples.size()) < info.Setup.Samples) {
    err << "qalvex-cli study: interrupted after " << samples.size() << " of " << info.Setup.Samples
        << " samples; the result holds them and --resume " << o.Output << " computes the rest\n";
    exitCode = 130;
  } else if (failed > 0) {
    err << "qalvex-cli study: " << failed << " of " << samples.size() << " samples failed (see \"error\" in "
        << o.Output << ")\n";
  }
  QTextStream(stdout) << cli::ForTerminal(SummaryText(info, samples));
  if (!writeFile(o.Output, cli::StudyResultJson(info, samples, o.evacuationTime))) exitCode = 2;
  if (!o.Csv.isEmpty() &&
      !writeFile(o.Csv,
                 StudyPlacesCsv(SummarisePlaces(info.Places, samples, o.evacuationTime), o.evacuationTime)))
    exitCode = 2;
  return exitCode;
}

int runOnThreads(const Options& o) {
  Prepared p;
  if (const int code = prepare(o, p)) return code;
  auto samples = resumed(o, p.info);
  if (!samples) return 2;
  const std::vector<int> missing = MissingSamples(p.info.Setup, *samples);
  const int jobs = std::min(o.Jobs > 0 ? o.Jobs : DefaultSweepJobs(), std::max(1, int(missing.size())));
  QTextStream(stderr) << "qalvex-cli study: " << p.info.Setup.Samples << " samples, " << missing.size()
                      << " to compute on " << jobs << " worker threads\n";
  TerminalStudyProgress progress(isatty(STDERR_FILENO) != 0);
  for (TStudySampleResult& s : RunStudySamples(*p.input, missing, jobs, &progress))
    samples->push_back(std::move(s));
  return finish(o, p.info, *samples);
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
  std::optional<std::vector<TStudySampleResult>> samples = std::vector<TStudySampleResult>{};
  if (root) samples = resumed(o, p.info);
  if (!samples) session.Abort(2);

  cli::TMpiTasks tasks;
  if (root) {
    tasks.Tasks = MissingSamples(p.info.Setup, *samples);
    err << "qalvex-cli study: " << p.info.Setup.Samples << " samples, " << tasks.Tasks.size()
        << " to compute on " << session.Size() << " MPI processes\n";
    err.flush();
  }
  const TStudyInput& input = *p.input;
  tasks.Compute = [&](int number) { return cli::StudySampleJson(p.info, input.RunSample(number)); };
  TerminalStudyProgress progress(root && isatty(STDERR_FILENO) != 0);
  TSweepStatus status;
  status.Total = int(tasks.Tasks.size());
  const auto start = std::chrono::steady_clock::now();
  auto checkpoint = start;
  bool stopWritten = false;
  const auto elapsedMs = [&] {
    return std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
  };
  tasks.Received = [&](int, const QByteArray& bytes) {
    TStudySampleResult s = cli::ReadStudySample(p.info, QJsonDocument::fromJson(bytes).object());
    ++status.Finished;
    if (!s.Ok()) ++status.Failed;
    samples->push_back(std::move(s));
    status.Fraction = status.Total > 0 ? double(status.Finished) / status.Total : 1;
    status.ElapsedMs = elapsedMs();
    progress.Update(status);
    if (std::chrono::steady_clock::now() - checkpoint > kCheckpointInterval) {
      writeFile(o.Output, cli::StudyResultJson(p.info, *samples, o.evacuationTime));
      checkpoint = std::chrono::steady_clock::now();
    }
  };
  // Stopped: what is finished is written at once, in case the job is ended before the samples
  // under way arrive; the file is written again when they have.
  tasks.ShouldStop = [&] {
    if (!gInterrupted) return false;
    if (!stopWritten) writeFile(o.Output, cli::StudyResultJson(p.info, *samples, o.evacuationTime));
    stopWritten = true;
    return true;
  };
  cli::DistributeTasks(session, tasks);
  if (!root) return 0;
  return finish(o, p.info, *samples);
}

int runStudy(const QStringList& args) {
  Options o;
  if (!parse(args, o)) {
    QTextStream(stderr) << kUsage;
    return 2;
  }
  gInterrupted = 0;
  const auto previousInt = std::signal(SIGINT, onInterrupt);
  const auto previousTerm = std::signal(SIGTERM, onInterrupt);
  const int exitCode = o.Mpi ? runWithMpi(o) : runOnThreads(o);
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  return exitCode;
}

const qx::cli::Registration reg{
    "study",
    "STUDY.json -o RESULT.json [--jobs N] [--csv FILE] [--evacuation-time T] [--resume RESULT.json] [--mpi]",
    "probabilistic study: the project of the study file calculated once per sample with its fire-load\n"
    "      values and fire room drawn at random; writes every sample's blocking times and, per room and\n"
    "      calculation point, the 5 %, 50 % and 95 % blocking times with their 95 % confidence intervals",
    &runStudy,
    "Options:\n"
    "  --jobs N               worker threads (default: one per core)\n"
    "  -o RESULT.json         the result: per place the percentiles, per sample the drawn values and\n"
    "                         the blocking times (null: not reached within the modelled time)\n"
    "  --csv FILE             the per-place table as a CSV file\n"
    "  --evacuation-time T    also the probability per place that it is blocked earlier than T seconds\n"
    "  --resume RESULT.json   keep the samples of an interrupted result of the same study and project\n"
    "                         and compute only the missing ones\n"
    "  --mpi                  spread the samples over the processes of an MPI job, one sample per\n"
    "                         process at a time:  mpirun -np 8 qalvex-cli study STUDY.json --mpi -o R.json\n"
    "\n"
    "The study file (JSON; \"project\" is relative to the study file's folder):\n"
    "  {\"project\": \"office.qxt\", \"samples\": 500, \"seed\": 1, \"fire_rooms\": \"all\",\n"
    "   \"parameters\": {\"Qn\": {\"dist\": \"normal\", \"mean\": 13.8e6, \"sd\": 1e6, \"min\": 10e6, "
    "\"max\": 18e6}}}\n"
    "  fire_rooms: \"project\" (default), \"all\", or room numbers [1, 3, {\"room\": 5, \"weight\": 2}]\n"
    "  parameters: Qn, Vlin, PSIud_orig, D, Lo2, Li[0], Li[1], Li[2], Nu, Dist2Evak, FpMax, mf (units\n"
    "  of the engine's JSON input), each {\"dist\": \"fixed\", \"value\"}, {\"dist\": \"uniform\", \"min\", "
    "\"max\"},\n"
    "  {\"dist\": \"triangular\", \"min\", \"mode\", \"max\"}, {\"dist\": \"normal\", \"mean\", \"sd\", "
    "\"min\", \"max\"}\n"
    "  or {\"dist\": \"lognormal\", \"mean\", \"sd\", \"min\", \"max\"} (mean and sd of the value itself);\n"
    "  a parameter not named keeps the project's value. The same seed gives the same samples on any\n"
    "  number of threads or processes; exit code 1 when some samples failed, 130 when interrupted."};

}  // namespace
