#pragma once

#include <string_view>

// The fire-load values of the parameters dialog as the user reads them, for the dialog and for
// every other window that names them (the probabilistic study).
namespace qx {

struct TFireLoadField {
  const char* Param;    // as the engine's JSON input names it: "Qn", "Li[0]"
  const char* Edit;     // the object name of the dialog's field
  const char* Caption;  // UTF-8 rich text
  const char* Unit;     // UTF-8; "–" for a number without unit
  double EngineFactor;  // the engine's value is the shown one times this (MJ/kg shown, J/kg computed)
};

inline constexpr TFireLoadField kFireLoadFields[] = {
    {"FpMax", "EditFpMax", "Площадь, занимаемая горючей нагрузкой", "м2", 1},
    {"Dist2Evak", "Edit_Dist2Evak", "Расстояние от центра горючей нагрузки до облучаемого объекта", "м", 1},
    {"D", "Edit_Dm", "Дымообразующая способность горящего материала (D<sub>m</sub>)", "Hn·м2/кг", 1},
    {"Li[2]", "Edit_Lhcl", "Удельное выделение хлороводорода с 1 кг горючей нагрузки (L<sub>hcl</sub>)",
     "кг/кг", 1},
    {"RoJid", "Edit_Rojid", "Плотность жидкости (pж)", "кг/м3", 1},
    {"PSIud_orig", "Edit_Fud", "Удельная массовая скорость выгорания горючей нагрузки (y<sub>F</sub>)",
     "кг/(м2·с)", 1},
    {"Nu", "Edit_Nu", "Коэффициент полноты сгорания (η)", "–", 1},
    {"Qn", "Edit_Q", "Низшая теплота сгорания материала (Q)", "МДж/кг", 1000000},
    {"Vlin", "Edit_Vl", "Линейная скорость распространения пламени (v<sub>л</sub>)", "м/с", 1},
    {"Lo2", "Edit_Lo2", "Удельное потребление кислорода на сгорание 1 кг горючей нагрузки (L<sub>O2</sub>)",
     "кг/кг", 1},
    {"Li[1]", "Edit_Lco2", "Удельное выделение углекислого газа с 1 кг горючей нагрузки (L<sub>CO2</sub>)",
     "кг/кг", 1},
    {"Li[0]", "Edit_Lco", "Удельное выделение угарного газа с 1 кг горючей нагрузки (L<sub>СO</sub>)",
     "кг/кг", 1},
    {"mf", "Edit_mf", "Количество горючей нагрузки на единицу площади (mf)", "кг/м2", 1},
};

// The field of `param` ("Qn") or of the dialog's field `edit` ("Edit_Q"); nullptr for none.
constexpr const TFireLoadField* FireLoadField(std::string_view param) {
  for (const TFireLoadField& f : kFireLoadFields)
    if (param == f.Param) return &f;
  return nullptr;
}
constexpr const TFireLoadField* FireLoadFieldOfEdit(std::string_view edit) {
  for (const TFireLoadField& f : kFireLoadFields)
    if (edit == f.Edit) return &f;
  return nullptr;
}

}  // namespace qx
