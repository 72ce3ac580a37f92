#pragma once

#include <optional>
#include <vector>

#include "evac/EvacInput.h"

namespace qx {

// A place of the route network: a door node (Door is its place in TEvacInput::Doors) or the
// landing of a stair room on one of its floors.
struct TEvacNode {
  std::optional<int> Door;  // the door node's index in TEvacInput::Doors; none for a landing
  int Room = -1;            // a landing's stair room
  int Floor = 0;            // 0-based
  bool IsExit = false;      // a door that joins one room only
};

// A way through one room between two nodes, walked either way. A flight joins the landings of
// floors f (From) and f + 1 (To): walked from To to From it goes down.
struct TEvacLeg {
  int From = 0;
  int To = 0;
  int Room = 0;
  double Length = 0;  // m
  double Width = 0;   // m
  bool Flight = false;

  int Other(int node) const { return node == From ? To : From; }
};

// The network and every node's shortest way to an exit.
struct TEvacNetwork {
  // Door nodes first (node n < Doors.size() is door node n), then the landings, room by room,
  // floors upwards.
  std::vector<TEvacNode> Nodes;
  std::vector<TEvacLeg> Legs;
  // Per room, its door nodes in node order.
  std::vector<std::vector<int>> RoomDoors;
  // Per node: the walked length to the nearest exit (none: no way out) and the leg to walk next
  // (none at an exit).
  std::vector<std::optional<double>> Distance;
  std::vector<std::optional<int>> NextLeg;
  // The nodes with a distance in the order they were settled: every node after the node its
  // next leg leads to.
  std::vector<int> SettleOrder;

  int NextNode(int node) const { return Legs[*NextLeg[node]].Other(node); }
};

TEvacNetwork BuildEvacNetwork(const TEvacInput& input);

// The distance of two plan points in metres with their floor's scale.
double PlanDistance(const QPointF& a, const QPointF& b, double scale);

}  // namespace qx
