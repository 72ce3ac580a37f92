#pragma once

#include <QString>
#include <stdexcept>

namespace qx {
class TEngineResult;
}

namespace qx::cli {

// Blocking times of every room and calculation point as an aligned text table; a factor that
// did not reach its critical value within the modelled time is shown as "-".
QString BlockingTimeTable(const TEngineResult& result);

class ECsvWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One CSV file per room and calculation point in `folder` (created when missing): the model
// time and every sampled quantity, with a header row naming each with its unit. Returns the
// number of files written.
int WriteResultCsvFiles(const TEngineResult& result, const QString& folder);

}  // namespace qx::cli
