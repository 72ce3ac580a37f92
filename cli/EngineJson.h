#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <stdexcept>

#include "common/AtomicFile.h"
#include "engine/EngineInput.h"

namespace qx {
class TEngineResult;
class TJsonWriter;
struct TRunSummary;
}  // namespace qx

namespace qx::cli {

// Input that cannot describe a calculation; what() names what is wrong.
class EEngineInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the engine input JSON: "params" (TModelParams fields by name, arrays as lists,
// enumerations as ordinals, a missing field is 0), "ochag_room", "rooms" in AddRoom order and
// "openings" in AddProem order. Throws EEngineInputError when the input is malformed.
TEngineInput ReadEngineInput(const QByteArray& json);

// The result JSON of a run (or of a failed run with its partial results and its Error): run
// counters and, per room and record, its name, height, critical times and optionally the
// sampled history. Numbers carry 17 significant digits so that they read back exactly. The
// text is handed to `write` in pieces as it is made, so a result with long histories never has
// to be whole in memory; the other form returns it whole.
void WriteEngineResult(const TEngineResult& result, bool withHistory,
                       const std::function<void(QByteArrayView)>& write);
QByteArray WriteEngineResult(const TEngineResult& result, bool withHistory);
// Writes the result JSON as it is made into `output` (replaced atomically) or, when `output` is
// empty, to standard output.
TFileWriteResult WriteEngineResultFile(const QString& output, const TEngineResult& result, bool withHistory);

// Appends the result object of a run without its histories, in the form WriteEngineResult
// writes (no line break after it).
void WriteRunJson(TJsonWriter& w, const TRunSummary& run);
// Reads that object back, every number exactly (one written as null, not finite, reads as
// NaN). Throws EEngineInputError for an object of another form.
TRunSummary ReadRunJson(const QJsonObject& run);

}  // namespace qx::cli
