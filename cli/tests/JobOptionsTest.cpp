#include <gtest/gtest.h>

#include "cli/tests/CliRunner.h"

namespace {

// The options the sweep and the study share, and their own: whatever is wrong with them, the
// command says how it is used, ends with exit code 2 and reads no file.
TEST(JobOptions, WrongOptionsOfTheSweepAndTheStudyShowTheirUsage) {
  const QString project = QStringLiteral("/no/such/folder/plan.qxt");
  const QString study = QStringLiteral("/no/such/folder/plan.study.json");
  const QStringList cases[] = {
      {"sweep"},
      {"sweep", project, "--jobs", "x"},
      {"sweep", project, "--jobs", "-1"},
      {"sweep", project, "-o"},
      {"sweep", project, "--csv"},
      {"sweep", project, "--rooms"},
      {"sweep", project, "--matrix"},
      {"sweep", project, "--resume", "r.json"},  // without -o
      {"sweep", project, "-o", "s.json", "--checkpoint", "0"},
      {"sweep", project, "-o", "s.json", "--checkpoint", "x"},
      {"sweep", project, "--worker-timeout", "-1"},
      {"sweep", project, "--bogus"},
      {"sweep", project, project},
      {"study", study},  // no -o
      {"study", "-o", "r.json"},
      {"study", study, "-o", "r.json", "--jobs", "1.5"},
      {"study", study, "-o", "r.json", "--evacuation-time", "0"},
      {"study", study, "-o", "r.json", "--evacuation-time", "inf"},
      {"study", study, "-o", "r.json", "--evacuation-time", "nan"},
      {"study", study, "-o", "r.json", "--resume"},
      {"study", study, "-o", "r.json", "--checkpoint", "inf"},
      {"study", study, "-o", "r.json", "--worker-timeout", "nan"},
      {"study", study, "-o", "r.json", "--rooms", "1"},  // the sweep's
      {"study", study, study, "-o", "r.json"},
  };
  for (const QStringList& args : cases) {
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Usage: qalvex-cli ") + args[0] + ' '))
        << args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
  }
}

// Every option in any order, the input among them: the command goes on to read its input.
TEST(JobOptions, EveryOptionInAnyOrderIsTaken) {
  const QStringList cases[] = {
      {"sweep", "--jobs", "2", "-o", "s.json", "/no/such/plan.qxt", "--csv", "w.csv", "--rooms", "1",
       "--matrix", "m.csv", "--resume", "s.json", "--checkpoint", "5"},
      {"study", "--evacuation-time", "60", "-o", "r.json", "--resume", "r.json", "/no/such/plan.study.json",
       "--csv", "p.csv", "--jobs", "3", "--checkpoint", "0.5", "--worker-timeout", "90"},
  };
  for (const QStringList& args : cases) {
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Usage"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("/no/such/"))) << r.err.toStdString();
  }
}

}  // namespace
