/*
 * Builds the one-line progress text of a long job from its counts and times. The sweep's version
 * only gathers the names of the running rooms and its wording, then hands over to the general one.
 */
#include "results/JobStatusText.h"

#include "common/ElapsedTime.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"

namespace qx {

QString JobStatusText(const TSweepStatus& status, const TJobStatusWording& wording,
                      const QStringList& running) {
  QString text = QStringLiteral("%1 %2 из %3").arg(wording.Done).arg(status.Finished).arg(status.Total);
  if (status.Failed > 0) text += QStringLiteral(", с ошибкой %1").arg(status.Failed);
  if (!running.isEmpty()) text += QStringLiteral("; идут: ") + running.join(QStringLiteral(", "));
  text += QStringLiteral("; прошло %1").arg(FormatElapsedTime(status.ElapsedMs));
  // An estimate of 0 means there is nothing to tell yet, so the part is left out.
  if (status.Finished < status.Total && status.RemainingMs() > 0)
    text += QStringLiteral(", %1 %2").arg(wording.Remaining, FormatElapsedTime(status.RemainingMs()));
  return text;
}

QString SweepStatusText(const TSweepInput& input, const TSweepStatus& status) {
  QStringList running;
  for (int i : status.Running) {
    // Running holds scenario indices, which FireRoom maps to rooms; room 3 is shown as 4.
    const int room = input.FireRoom(i);
    running << QStringLiteral("%1 \"%2\"").arg(room + 1).arg(input.RoomName(room));
  }
  return JobStatusText(status, {QStringLiteral("готово"), QStringLiteral("осталось")}, running);
}

}  // namespace qx
