// qalvex-cli evac: the evacuation of the project's people checked against the blocking times of
// a fire: the plan check, the evacuation's own checks, the fire calculation with blocking times
// only, then the routes, their times and the verdict of every room with people.
#include <unistd.h>

#include <QTextStream>
#include <optional>

#include "cli/CliCommands.h"
#include "cli/EvacOutput.h"
#include "cli/ProjectLoad.h"
#include "cli/TerminalProgress.h"
#include "common/AtomicFile.h"
#include "engine/CalcErrors.h"
#include "engine/EngineRun.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacResult.h"
#include "evac/EvacTable.h"
#include "plan/GraphicQX.h"
#include "plan/PlanCheck.h"
#include "plan/PlanHandOver.h"
#include "results/SweepWorstCase.h"

namespace {

using namespace qx;

struct Options {
  QString project, output, csv, fireRoom;
  bool noFire = false;
};

// False means wrong usage. An option that needs a value but comes last, a second project name and
// an unknown option all end in the final else.
bool parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--no-fire")
      o.noFire = true;
    else if (args[i] == "-o" && i + 1 < args.size())
      o.output = args[++i];
    else if (args[i] == "--csv" && i + 1 < args.size())
      o.csv = args[++i];
    else if (args[i] == "--fire-room" && i + 1 < args.size())
      o.fireRoom = args[++i];
    else if (o.project.isEmpty() && !args[i].startsWith('-'))
      o.project = args[i];
    else
      return false;
  }
  // Naming a fire room while asking for no fire is a contradiction and counts as wrong usage.
  return !o.project.isEmpty() && !(o.noFire && !o.fireRoom.isEmpty());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  const TFileWriteResult written = WriteFileAtomically(path, bytes);
  if (written) return true;
  QTextStream(stderr) << "qalvex-cli evac: cannot write '" << path << "': " << written.reason << "\n";
  return false;
}

// The fire calculation with blocking times only: the blocking input of the check,
// or the exit code when it does not give one.
struct TFireRun {
  // When this is empty the command stops with ExitCode; when it is set the code is 0 and is not
  // used.
  std::optional<TEvacBlocking> Blocking;
  int ExitCode = 0;
};

TFireRun RunFire(const TEngineInput& input) {
  QTextStream err(stderr);
  TEngineResult result;
  try {
    const cli::TInterruptRequest interrupt;
    cli::TTerminalProgress progress(isatty(STDERR_FILENO) != 0);
    result = RunEngine(input, {.BlockingTimesOnly = true, .Progress = &progress});
    // Asked before the result's error is looked at, so that a stopped run is reported as
    // interrupted and not as failed. With 100 steps the text says "of 99", the last index when
    // counting from 0.
    if (cli::TInterruptRequest::Requested()) {
      err << "qalvex-cli evac: interrupted at step " << result.Currstep << " of " << result.steps - 1
          << "; nothing is checked or written\n";
      return {std::nullopt, 130};
    }
  } catch (const std::exception& e) {
    err << cli::ForTerminal(SetUpFailureText(e)) << "\n";
    return {std::nullopt, 1};
  }
  // This failure has a text of its own, so it is picked out before the general one below.
  if (result.Error == QLatin1String(kOutOfMemoryError)) {
    err << "qalvex-cli evac: " << OutOfMemoryRunText(result.Currstep) << "\n";
    return {std::nullopt, 1};
  }
  if (!result.ok()) {
    err << cli::ForTerminal(RunFailedAtStepText(result.Currstep, result.Error)) << "\n";
    return {std::nullopt, 1};
  }
  return {BlockingOfRun(result.Summary(), result.ModelParams), 0};
}

int runEvac(const QStringList& args) {
  QTextStream err(stderr);
  Options o;
  if (!parse(args, o)) {
    err << "Usage: qalvex-cli evac PROJECT.qxt [--fire-room N] [--no-fire] [-o RESULT.json] [--csv FILE]\n";
    return 2;
  }
  cli::TRecordedMessages messages;  // a background image that does not decode is no plan problem
  const auto doc = cli::LoadProjectForCommand("evac", o.project, &messages);
  if (!doc) return 2;
  // The call is made with --no-fire too, then with an empty option, and the number it gives is not
  // used in that case.
  const std::optional<int> fireRoom =
      cli::FireRoomOption(*doc, o.fireRoom, QStringLiteral("qalvex-cli evac"));
  if (!fireRoom) return 2;

  // The plan check first, as for every calculation; without a fire, without the fire room's.
  std::optional<TEngineInput> fireInput;
  // fireInput stays empty in this branch, and from here on that is what tells the rest of the
  // function that there is no fire.
  if (o.noFire) {
    const TPlanHandOver handOver(*doc);
    if (const auto problem = TPlanCheck(*doc, handOver).FirstProblemWithoutFire()) {
      err << cli::ForTerminal(problem->Text) << "\n";
      return 1;
    }
  } else {
    TRunPreparation prepared = PrepareRun(*doc, TRunFireRooms::One(*fireRoom));
    if (!prepared.Ready()) {
      err << cli::ForTerminal(prepared.Problem().Text) << "\n";
      return 1;
    }
    fireInput = std::move(prepared.Input());
  }
  TEvacPreparation evac = PrepareEvacuation(*doc);
  if (const auto* problem = std::get_if<TRunProblem>(&evac)) {
    err << cli::ForTerminal(problem->Text) << "\n";
    return 1;
  }
  // A reference into evac, which therefore must live until the output is written.
  const TEvacInput& input = std::get<TEvacInput>(evac);

  // check must be declared first and outlive fire: fire.Check points into it, and the JSON is
  // written through that pointer.
  std::optional<TEvacCheck> check;
  std::optional<cli::TEvacFire> fire;
  // Routes and times do not depend on the fire, so they are computed first and used with or
  // without it.
  const TEvacResult result = ComputeEvacuation(input);
  if (fireInput) {
    const TFireRun run = RunFire(*fireInput);
    // RunFire has already told the user why, so just its code is passed on: 130 after an
    // interruption, 1 otherwise.
    if (!run.Blocking) return run.ExitCode;
    check = CheckEvacuation(result, input, *run.Blocking);
    fire = cli::TEvacFire{.FireRoom = *fireRoom, .Tmodel = run.Blocking->Tmodel, .Check = &*check};
  }

  QTextStream out(stdout);
  out << cli::EvacTableText(input, result, check ? &*check : nullptr);
  int exitCode = 0;
  if (check) {
    out << EvacClosingLine(*check) << "\n";
    exitCode = check->Ensured ? 0 : 1;
  } else {
    // Without a fire there is no check to ask, and success means that each room in the result has
    // an exit door. For an empty list all_of is true and the code is 0.
    const bool everyRoute = std::all_of(result.Rooms.begin(), result.Rooms.end(),
                                        [](const auto& room) { return room.ExitDoor.has_value(); });
    exitCode = everyRoute ? 0 : 1;
  }
  out.flush();
  // The two files are tried independently: a failed JSON does not stop the CSV, and either failure
  // replaces the code found so far with 2, whatever the verdict was.
  if (!o.output.isEmpty() && !writeFile(o.output, cli::EvacResultJson(input, result, fire))) exitCode = 2;
  if (!o.csv.isEmpty() &&
      !writeFile(o.csv, SweepCsv(EvacRoomTableHeader(),
                                 EvacRoomTableRows(input, result, check ? &*check : nullptr))))
    exitCode = 2;
  return exitCode;
}

const qx::cli::Registration reg{
    "evac", "PROJECT.qxt [--fire-room N] [--no-fire] [-o RESULT.json] [--csv FILE]",
    "check the evacuation of the project's people against the blocking times of a fire in the\n"
    "      project's fire room (or room N): prints each room's route exit, evacuation time, margin and\n"
    "      verdict; --no-fire gives routes and times without a fire; -o writes the routes, segments and\n"
    "      passes as JSON, --csv the rooms' table; exit 0 when the evacuation is ensured",
    &runEvac};

}  // namespace
