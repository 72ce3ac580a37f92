#pragma once

#include <QString>

namespace qx {

// What the time loop tells the progress display and asks of it. The engine calls it at the
// start (maximum) and then about once a second, always on the thread that runs iCalc (the
// program forwards the calls to its window as queued signals); tests give fakes. No call is
// made from inside a room step.
class ICalcProgress {
 public:
  virtual ~ICalcProgress() = default;

  virtual void SetMaximum(int maximum) = 0;
  // True once the user closed the progress display: the loop stops and the run counts as done.
  virtual bool ShouldStop() = 0;
  // The step reached (the bar's position) and, as texts, the current step, the modelled time
  // reached and the step count of the whole run.
  virtual void SetStep(int position, const QString& textIter, const QString& textTime,
                       const QString& textIterAll) = 0;
  // Wall-clock time so far, the expected whole and what remains (from the second update on).
  virtual void SetTimes(const QString& elapsed, const QString& total, const QString& remaining) = 0;
  // Lets the program deliver pending window messages (a click on "Закрыть").
  virtual void ProcessMessages() = 0;
};

}  // namespace qx
