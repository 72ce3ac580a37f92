/*
 * Decides whether a plan can be calculated, and yields either the engine input or the first
 * refusal with its text. PrepareRun takes the completeness test, the plan check and the hand-over
 * in that order and returns at the first one that fails. The other functions supply the refusals
 * and the texts of runs that stop at a step.
 */
#include "plan/RunPreparation.h"

#include <new>

#include "common/OutOfMemory.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "plan/PlanCheck.h"
#include "plan/PlanHandOver.h"

namespace qx {

TRunPreparation PrepareRun(TGraphicQX& plan, const TRunFireRooms& fireRooms) {
  if (auto problem = CompletenessProblem(plan.ModelParams)) return TRunPreparation(*problem);
  std::vector<int> rooms = fireRooms.Rooms();
  if (!fireRooms.IsOne() && rooms.empty()) {
    if (plan.Rooms.empty())
      return TRunPreparation(TRunProblem{TRunProblemSource::PlanCheck, PlanWithoutRoomsText()});
    // An empty list stands for every room, so it becomes the indices 0 to size - 1 before the
    // check; a list that names rooms is checked as given.
    for (int r = 0; r < int(plan.Rooms.size()); ++r) rooms.push_back(r);
  }
  const TPlanHandOver handOver(plan);
  if (auto problem = TPlanCheck(plan, handOver).FirstProblem(rooms))
    return TRunPreparation(TRunProblem{TRunProblemSource::PlanCheck, problem->Text, problem->Object});
  try {
    return TRunPreparation(
        EngineInputFromDocument(plan, fireRooms.IsOne() ? rooms.front() : plan.FireRoom()));
  } catch (const std::exception& error) {
    return TRunPreparation(TRunProblem{TRunProblemSource::SetUp, SetUpFailureText(error)});
  }
}

std::optional<TRunProblem> CompletenessProblem(const TModelParams& params) {
  if (params.Nu != 0) return std::nullopt;
  return TRunProblem{
      TRunProblemSource::NoCompleteness,
      QStringLiteral("Не указан коэффициент полноты сгорания.\r\nУкажите коэффициент в настройках")};
}

QString PlanWithoutRoomsText() { return QStringLiteral("В плане нет помещений."); }

QString SetUpFailureText(const std::exception& error) {
  // The reference keeps the dynamic type of the caught exception, so running out of memory can be
  // told apart here and gets its own text.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return OutOfMemoryText(QStringLiteral("расчет не начат"));
  return QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(error.what());
}

QString OutOfMemoryRunText(int step) {
  return OutOfMemoryText(QStringLiteral("расчет остановлен на итерации №") + QString::number(step));
}

QString RunFailedAtStepText(int step, const QString& error) {
  return QStringLiteral("Ошибка при выполнении расчета \r\nна итерации №") + QString::number(step) +
         QStringLiteral("\r\n") + error;
}

}  // namespace qx
