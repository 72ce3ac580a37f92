#include <algorithm>

#include "evac/EvacFlow.h"
#include "evac/EvacNetwork.h"
#include "evac/EvacResult.h"
#include "evac/EvacRoutes.h"

namespace qx {
namespace {

constexpr double kSecondsPerMinute = 60;

// The segments of every route, each made once, with its flow in metres and minutes.
class TSegmentList {
 public:
  TSegmentList(const TEvacInput& input, const TEvacNetwork& net)
      : FInput(input),
        FNet(net),
        FStartOf(input.Rooms.size(), -1),
        FLegFrom(net.Nodes.size(), -1),
        FDoorwayAt(net.Nodes.size(), -1) {}

  // The route's segments in route order; adds its people to each.
  std::vector<int> Walk(const TEvacRoute& route) {
    std::vector<int> walked;
    walked.push_back(Start(route));
    for (const TEvacRouteStep& step : route.Steps)
      walked.push_back(step.Doorway ? Doorway(step.Node) : Leg(step.Node));
    for (int s : walked) FSegments[s].People += FInput.Rooms[route.Room].People;
    return walked;
  }

  // Computes every segment after the segments that feed it: the start segments, then node by
  // node against the settling order, so that every leg into a node comes before the node.
  void ComputeFlows(const std::vector<TEvacRoute>& routes) {
    std::vector<std::vector<int>> startsAt(FNet.Nodes.size());  // room order
    for (const TEvacRoute& route : routes) {
      const int s = FStartOf[route.Room];
      TEvacSegment& seg = FSegments[s];
      FFlows[s] = StartFlow(seg.People, PersonArea(), seg.Length, seg.Width);
      startsAt[route.FirstDoor].push_back(s);
    }
    std::vector<std::vector<int>> legsInto(FNet.Nodes.size());  // by the leg's start node
    for (int n = 0; n < int(FNet.Nodes.size()); ++n)
      if (FLegFrom[n] >= 0) legsInto[FNet.NextNode(n)].push_back(FLegFrom[n]);

    for (auto node = FNet.SettleOrder.rbegin(); node != FNet.SettleOrder.rend(); ++node) {
      const int n = *node;
      if (FDoorwayAt[n] >= 0) {
        double inflow = 0;
        for (int s : startsAt[n]) inflow += FFlows[s].Outflow;
        for (int s : legsInto[n]) inflow += FFlows[s].Outflow;
        Pass(FDoorwayAt[n], inflow);
      }
      if (FLegFrom[n] >= 0) {
        double inflow = 0;
        if (FNet.Nodes[n].Door) {
          inflow = FFlows[FDoorwayAt[n]].Outflow;
        } else {
          for (int s : legsInto[n]) inflow += FFlows[s].Outflow;
        }
        Pass(FLegFrom[n], inflow);
      }
    }
  }

  const TSegmentFlow& Flow(int s) const { return FFlows[s]; }

  // The segments in seconds, as they are reported.
  std::vector<TEvacSegment> Reported() const {
    std::vector<TEvacSegment> reported = FSegments;
    for (std::size_t s = 0; s < reported.size(); ++s) {
      TEvacSegment& seg = reported[s];
      const TSegmentFlow& flow = FFlows[s];
      if (seg.Kind == TEvacSegmentKind::Start) seg.Density = flow.Density;
      if (seg.Kind != TEvacSegmentKind::Doorway) seg.Speed = flow.Speed;
      seg.Intensity = flow.Intensity;
      seg.Congested = flow.Congested;
      seg.Time = flow.Time * kSecondsPerMinute;
      seg.Delay = flow.Delay * kSecondsPerMinute;
      seg.CongestionTime = flow.CongestionTime * kSecondsPerMinute;
    }
    return reported;
  }

 private:
  double PersonArea() const { return FInput.Params.PersonArea; }
  int DoorNumber(int node) const { return FInput.Doors[node].Door + 1; }

  int Add(TEvacSegment segment) {
    FSegments.push_back(segment);
    FFlows.emplace_back();
    return int(FSegments.size()) - 1;
  }

  int Start(const TEvacRoute& route) {
    TEvacSegment seg;
    seg.Kind = TEvacSegmentKind::Start;
    seg.Type = TEvacPathType::Horizontal;
    seg.Room = route.Room;
    seg.Door = seg.ToDoor = DoorNumber(route.FirstDoor);
    seg.Length = route.StartLength;
    seg.Width = FInput.Rooms[route.Room].PathWidth;
    return FStartOf[route.Room] = Add(seg);
  }

  int Doorway(int node) {
    if (FDoorwayAt[node] >= 0) return FDoorwayAt[node];
    TEvacSegment seg;
    seg.Kind = TEvacSegmentKind::Doorway;
    seg.Type = TEvacPathType::Doorway;
    seg.Door = DoorNumber(node);
    seg.Width = FInput.Doors[node].Width;
    return FDoorwayAt[node] = Add(seg);
  }

  int Leg(int node) {
    if (FLegFrom[node] >= 0) return FLegFrom[node];
    const TEvacLeg& leg = FNet.Legs[*FNet.NextLeg[node]];
    const int next = FNet.NextNode(node);
    TEvacSegment seg;
    seg.Kind = TEvacSegmentKind::Leg;
    if (!leg.Flight)
      seg.Type = TEvacPathType::Horizontal;
    else
      seg.Type = node == leg.To ? TEvacPathType::StairsDown : TEvacPathType::StairsUp;
    seg.Room = leg.Room;
    SetEnd(node, seg.FromDoor, seg.FromLanding);
    SetEnd(next, seg.ToDoor, seg.ToLanding);
    seg.Door = seg.ToDoor;
    seg.Length = leg.Length;
    seg.Width = leg.Width;
    return FLegFrom[node] = Add(seg);
  }

  void SetEnd(int node, std::optional<int>& door, std::optional<int>& landing) const {
    if (FNet.Nodes[node].Door)
      door = DoorNumber(node);
    else
      landing = FNet.Nodes[node].Floor;
  }

  void Pass(int s, double inflow) {
    const TEvacSegment& seg = FSegments[s];
    FFlows[s] = PassageFlow(seg.Type, seg.People, PersonArea(), seg.Length, seg.Width, inflow);
  }

  const TEvacInput& FInput;
  const TEvacNetwork& FNet;
  std::vector<TEvacSegment> FSegments;
  std::vector<TSegmentFlow> FFlows;
  std::vector<int> FStartOf;    // per room
  std::vector<int> FLegFrom;    // per node: the segment of its next leg
  std::vector<int> FDoorwayAt;  // per door node
};

// The route's times: the evacuation time, the longest congestion and the passes, each run of
// segments through one room left at the doorway after it.
void AddTimes(const TEvacInput& input, const TSegmentList& list, const std::vector<TEvacSegment>& segments,
              TEvacRoomResult& room) {
  double elapsed = 0;  // min, from the start of the evacuation
  double congestion = 0;
  std::optional<int> runRoom;
  for (int s : room.Segments) {
    const TSegmentFlow& flow = list.Flow(s);
    elapsed += flow.Time + flow.Delay;
    congestion = std::max(congestion, flow.CongestionTime);
    const std::optional<int>& through = segments[s].Room;
    if (!through) {  // a doorway: the run so far is left here, unless the next segment goes on
      room.Passes.back().LeaveTime = input.Params.StartDelay + elapsed * kSecondsPerMinute;
    } else if (through != runRoom) {
      room.Passes.push_back({*through, 0});
      runRoom = through;
    }
  }
  room.EvacuationTime = elapsed * kSecondsPerMinute;
  room.CongestionTime = congestion * kSecondsPerMinute;
}

}  // namespace

TEvacResult ComputeEvacuation(const TEvacInput& input) {
  const TEvacNetwork net = BuildEvacNetwork(input);
  TSegmentList list(input, net);
  TEvacResult result;
  std::vector<TEvacRoute> routes;
  for (int r = 0; r < int(input.Rooms.size()); ++r) {
    if (input.Rooms[r].People <= 0) continue;
    TEvacRoomResult& room = result.Rooms.emplace_back();
    room.Room = r;
    room.People = input.Rooms[r].People;
    std::optional<TEvacRoute> route = RouteOfRoom(input, net, r);
    if (!route) continue;
    room.ExitDoor = input.Doors[route->Exit].Door + 1;
    room.Segments = list.Walk(*route);
    routes.push_back(std::move(*route));
  }
  list.ComputeFlows(routes);
  result.Segments = list.Reported();
  for (TEvacRoomResult& room : result.Rooms)
    if (room.ExitDoor) AddTimes(input, list, result.Segments, room);
  return result;
}

}  // namespace qx
