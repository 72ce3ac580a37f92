#pragma once

#include <QString>
#include <QStringList>

namespace qx {

class TSweepInput;
struct TSweepStatus;

// The words that differ between the status lines of the jobs that run many calculations.
struct TJobStatusWording {
  QString Done;       // before the counts: "готово", "Готово"
  QString Remaining;  // before the time left: "осталось", "осталось около"
};

// How far a running job is: "готово 3 из 12, с ошибкой 1; идут: 4 "Кабинет", 5 "Коридор";
// прошло 00:10, осталось 00:30". The items under way are listed when `running` names them; the
// time left is said once something has been measured and until everything is done.
QString JobStatusText(const TSweepStatus& status, const TJobStatusWording& wording,
                      const QStringList& running = {});

// The sweep's status in the window and on the terminal, naming the fire rooms of the scenarios
// under way by number and name: "готово 3 из 12; идут: 4 "Кабинет"; прошло 00:10, осталось 00:30".
QString SweepStatusText(const TSweepInput& input, const TSweepStatus& status);

}  // namespace qx
