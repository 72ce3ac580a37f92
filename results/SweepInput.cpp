#include "results/SweepInput.h"

#include <stdexcept>
#include <string>

#include "common/ElapsedTime.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "results/Sweep.h"

namespace qx {

TSweepInput::TSweepInput(TGraphicQX& document, std::vector<int> fireRooms)
    : FFireRooms(std::move(fireRooms)) {
  const int rooms = int(document.Rooms.size());
  if (FFireRooms.empty())
    for (int r = 0; r < rooms; ++r) FFireRooms.push_back(r);
  for (int r : FFireRooms)
    if (r < 0 || r >= rooms)
      throw std::out_of_range("room " + std::to_string(r + 1) + " does not exist; the plan has " +
                              std::to_string(rooms) + " rooms");
  FRefusals.resize(FFireRooms.size());
  FPlan = EngineInputFromDocument(document, document.FireRoom());
}

TSweepInput::~TSweepInput() = default;

int TSweepInput::RoomCount() const { return FPlan.RoomCount(); }

int TSweepInput::Tmodel() const { return FPlan.ModelParams.Tmodel; }

QString TSweepInput::RoomName(int room) const { return FPlan.Rooms.at(std::size_t(room)).Name; }

TEngineInput TSweepInput::ScenarioInput(int scenario) const { return FPlan.WithFireRoom(FireRoom(scenario)); }

QString SweepStatusText(const TSweepInput& input, const TSweepStatus& status) {
  QString text = QStringLiteral("готово %1 из %2").arg(status.Finished).arg(status.Total);
  if (status.Failed > 0) text += QStringLiteral(", с ошибкой %1").arg(status.Failed);
  QStringList running;
  for (int i : status.Running) {
    const int room = input.FireRoom(i);
    running << QStringLiteral("%1 \"%2\"").arg(room + 1).arg(input.RoomName(room));
  }
  if (!running.isEmpty()) text += QStringLiteral("; идут: ") + running.join(QStringLiteral(", "));
  text += QStringLiteral("; прошло %1").arg(FormatElapsedTime(status.ElapsedMs));
  if (status.Finished < status.Total && status.RemainingMs() > 0)
    text += QStringLiteral(", осталось %1").arg(FormatElapsedTime(status.RemainingMs()));
  return text;
}

}  // namespace qx
