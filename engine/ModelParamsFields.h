#pragma once

#include <variant>

#include "engine/ModelParams.h"

// The fields of TModelParams by name, for the readers and writers that go through them all:
// the engine input JSON and the project file's parameter record.

namespace qx {

// A pointer to one member of the record; the alternative held tells the member's type.
using TModelParamMember =
    std::variant<double TModelParams::*, std::int32_t TModelParams::*, std::array<double, 3> TModelParams::*,
                 TGorNagruzka TModelParams::*, bool TModelParams::*, TproizvodKol TModelParams::*,
                 QString TModelParams::*>;

struct TModelParamField {
  const char* Name;  // the member's name, as the engine input JSON spells it
  TModelParamMember Member;
};

// The type of the member a pointer of TModelParamMember points to.
template <class Pointer>
struct TModelParamType;
template <class T>
struct TModelParamType<T TModelParams::*> {
  using type = T;
};
template <class Pointer>
using ModelParamType = typename TModelParamType<Pointer>::type;

// Every member in declaration order, which is also the order of the project file's record.
inline constexpr TModelParamField kModelParamFields[] = {
    {"step", &TModelParams::step},
    {"Tmodel", &TModelParams::Tmodel},
    {"Qn", &TModelParams::Qn},
    {"Vlin", &TModelParams::Vlin},
    {"PSIud_orig", &TModelParams::PSIud_orig},
    {"D", &TModelParams::D},
    {"Lo2", &TModelParams::Lo2},
    {"Li", &TModelParams::Li},
    {"T0", &TModelParams::T0},
    {"Nu", &TModelParams::Nu},
    {"Ro0", &TModelParams::Ro0},
    {"RoJid", &TModelParams::RoJid},
    {"Dist2Evak", &TModelParams::Dist2Evak},
    {"DefaultRoomHr", &TModelParams::DefaultRoomHr},
    {"FpMax", &TModelParams::FpMax},
    {"GorNagruzka", &TModelParams::GorNagruzka},
    {"sredneobyem_ofp", &TModelParams::sredneobyem_ofp},
    {"ProizvodKol", &TModelParams::ProizvodKol},
    {"mf", &TModelParams::mf},
    {"Mu", &TModelParams::Mu},
    {"GorNagruzkaText", &TModelParams::GorNagruzkaText},
    {"DefaultRoomHeight", &TModelParams::DefaultRoomHeight},
    {"DefaultRoomStartLux", &TModelParams::DefaultRoomStartLux},
    {"DefaultRoomGd", &TModelParams::DefaultRoomGd},
    {"DefaultDoorHeight", &TModelParams::DefaultDoorHeight},
    {"DefaultDoorWidth", &TModelParams::DefaultDoorWidth},
    {"DefaultWindowBottom", &TModelParams::DefaultWindowBottom},
    {"DefaultTv", &TModelParams::DefaultTv},
    {"Defaulttz", &TModelParams::Defaulttz},
    {"Td", &TModelParams::Td},
    {"T_pred", &TModelParams::T_pred},
    {"RoO2_pred", &TModelParams::RoO2_pred},
    {"Roi_pred", &TModelParams::Roi_pred},
    {"q_pred", &TModelParams::q_pred},
    {"L_pred", &TModelParams::L_pred},
};

}  // namespace qx
