#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

// The main of a benchmark that needs a QApplication, offscreen unless QT_QPA_PLATFORM says
// otherwise. `beforeExit` releases what must go while the application still exists.
inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeExit) beforeExit();
  return 0;
}
