#pragma once

#include <functional>

namespace qx {

class ICalcProgress;
class ISweepProgress;

// Runs jobs 0 to total - 1 on `jobs` worker threads (<= 0: one per core) while the calling
// thread reports the progress about four times a second and once at the end, counting the
// steps of the calculations under way, and passes on the stop request: no further job starts,
// the ones under way finish. `run` gets the progress its engine reports to and returns false
// for a failed job; it runs on the workers, so it must be safe to call at once from several.
// `label(job)` is what TSweepStatus::Running lists for a job under way. True when stopped
// before every job had started.
bool RunJobsWithProgress(int total, int jobs, const std::function<bool(int job, ICalcProgress& steps)>& run,
                         const std::function<int(int job)>& label, ISweepProgress* progress);

}  // namespace qx
