/*
 * Checks table lookups and unit conversions against geometry, worked figures or a second route to
 * the same value. Rebar diameters go to an index and back, bar areas are held against the area of
 * a circle, and a converted value must equal the one taken directly in that unit. The tests share
 * no state and need no order. Misses are covered too: they give -1, 0, an empty text or the
 * unchanged value, so callers have to check for these.
 */
#include <gmock/gmock.h>

#include "kavrel/utility/tables/bridge.h"
#include "kavrel/utility/tables/concrete.h"
#include "kavrel/utility/tables/rebar.h"
#include "kavrel/utility/tables/unit_conversion.h"

#include "support/geometry.h"

namespace kavrel {
namespace {

TEST(Rebar, IndicesLeadToDiametersAndBack) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(GetRebarIndexMain(GetRebarDiaMain(i)), i);
        // The list behind GetRebarIndex has one more entry ahead of the main diameters, so main
        // index 0 is index 1 there.
        EXPECT_EQ(GetRebarIndex(GetRebarDiaMain(i)), i + 1);
    }
    EXPECT_EQ(GetRebarDia(9), -1.0);
    EXPECT_EQ(GetRebarDiaMain(-1), -1.0);
    // The lookup does not go to the nearest diameter: 12.9999 is not taken for 13.
    EXPECT_EQ(GetRebarIndex(12.9999), -1);
    // The letter follows the strength, and 4000 itself already counts as H.
    EXPECT_EQ(GetRebarMark(7, 4000), "H35");
    EXPECT_EQ(GetRebarMark(8, 3999.9), "D 0");
}

TEST(Rebar, AreasAreThoseOfBarsInEighthsOfAnInch) {
    for (const int eighths : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}) {
        const double diameter = eighths * 25.4 / 8;
        // The diameter is in millimetres, and 400 instead of 4 makes the area square centimetres.
        // Four eighths are 12.7 mm, looked up as 13, with an area of 1.27 cm².
        const double area = kPi * diameter * diameter / 400;
        EXPECT_NEAR(GetRebarArea(std::round(diameter)), area, area * 0.011) << diameter;
    }
    EXPECT_EQ(GetRebarArea(50), 0.0);
}

TEST(Rebar, TheCentroidWeighsTheListedBars) {
    // A diameter of 24 is not listed, so its area is 0 and the layer at 900 drops out. The other
    // two share one diameter, which leaves (4 * 50 + 1 * 100) / 5 = 60.
    const double distances[kRebarLayers] = {50, 900, 0, 0, 0, 0, 0, 0, 0, 100};
    const double diameters[kRebarLayers] = {25, 24, 0, 0, 0, 0, 0, 0, 0, 25};
    const double counts[kRebarLayers] = {4, 4, 0, 0, 0, 0, 0, 0, 0, 1};
    const double none[kRebarLayers] = {};
    EXPECT_DOUBLE_EQ(GetRebarCentroid(distances, diameters, counts), 60.0);
    // Without bars the total area is 0, and the result is 0 instead of the NaN of a division.
    EXPECT_EQ(GetRebarCentroid(distances, diameters, none), 0.0);
}

TEST(Concrete, TheStressBlockShrinksInWholeSteps) {
    EXPECT_EQ(GetBeta1(100), 0.85);
    // One whole step of 0.007 below 0.85; what is left of the next step at 299 does not count.
    EXPECT_DOUBLE_EQ(GetBeta1(299), 0.843);
    EXPECT_EQ(GetBeta1(600), 0.65);
}

TEST(Concrete, TheModulusByEachFormula) {
    struct Row {
        double strength;
        BOOL si;
        BOOL newCode;
        double normal;  // at 2.3 tf/m³
        double heavy;   // at 2.5 tf/m³
    };
    // The first row is 15000 * sqrt(225) = 225000. In the SI rows the strength is divided by 10
    // and the result multiplied by 10: 4700 * sqrt(25) = 23500 gives 235000, and 8500 * cbrt(19 +
    // 8) = 25500 gives 255000. At 2.5 the weight enters to the power of 1.5.
    for (const Row& row :
         {Row{225, FALSE, FALSE, 225000, 253180}, Row{400, FALSE, TRUE, 280000, 307171},
          Row{250, TRUE, FALSE, 235000, 268750}, Row{360, TRUE, FALSE, 275000, 302000},
          Row{190, TRUE, TRUE, 255000, 288750}}) {
        EXPECT_NEAR(GetConcreteModulus(row.strength, 2.3, row.si, row.newCode), row.normal, 0.5);
        EXPECT_NEAR(GetConcreteModulus(row.strength, 2.5, row.si, row.newCode), row.heavy, 0.5);
    }
}

TEST(Units, EveryWayToAUnitGivesTheSameValue) {
    const std::pair<const char*, const char*> baseUnits[] = {
        {"tonf", "kgf"},      {"kgf/cm²", "kgf/mm²"}, {"kgf/m²", "kgf/mm²"},  {"kgf/m³", "kgf/mm³"},
        {"tonf/m", "kgf/mm"}, {"tonf/m²", "kgf/mm²"}, {"tonf/m³", "kgf/mm³"}, {"cm", "mm"},
        {"cm²", "mm²"},       {"cm³", "mm³"},         {"cm⁴", "mm⁴"}};
    for (const auto& [name, baseName] : baseUnits) {
        const CString unit = FromUtf8(name);
        const double value = GetValueInUnit(7, unit, 0);
        EXPECT_DOUBLE_EQ(ConvertUnit(7, FromUtf8(baseName), unit, 10), value) << name;
        EXPECT_DOUBLE_EQ(ConvertUnit(value, unit, FromUtf8(baseName), 10), 7) << name;
    }
    // Blanks within the unit are ignored. The last argument changes the scale: 5000 becomes 50
    // under 1 and stays 5000 under 2.
    EXPECT_EQ(GetValueInUnit(5000, " ton f", 1), 50.0);
    EXPECT_DOUBLE_EQ(GetValueInUnit(180, "도"_kr, 1), kPi);
    EXPECT_EQ(GetValueInUnit(5000, "tonf", 2), 5000.0);
    // A pair without a conversion hands the value back unchanged, so the result alone does not
    // reveal the miss.
    EXPECT_EQ(ConvertUnit(7, "m", "ft", 10), 7.0);
}

TEST(Units, GravitationalUnitsConvertToTheirCounterparts) {
    const std::pair<const char*, double> factors[] = {
        {"kgf", 10},      {"tonf.m", 10},  {"kgf/cm²", 0.1}, {"kgf/cm³", 1e4},
        {"kgf/m³", 0.01}, {"tonf/m²", 10}, {"cm⁴", 1e4},     {"도", kPi / 180}};
    for (const auto& [name, factor] : factors) {
        const CString unit = FromUtf8(name);
        // The 10 stands for newtons per kgf: 1 kgf/cm² is 10 N on 100 mm², hence the factor 0.1.
        EXPECT_DOUBLE_EQ(ConvertUnit(1, unit, GetUnitSI(unit, TRUE, 0), 10), factor) << name;
    }
    EXPECT_EQ(GetUnitSI("kgf/cm²"_kr, TRUE, 2), "kN/m²"_kr);
    EXPECT_EQ(GetUnitSI("kgf/cm²"_kr, TRUE, 3), "");
    EXPECT_EQ(GetUnitSI("m", TRUE, 0), "");
    EXPECT_EQ(GetUnitSI("m", FALSE, 0), "m");
}

TEST(BridgeTables, FactorsAreLinearBetweenMultiplesOfFive) {
    for (int key = 0; key < 50; ++key) {
        const int below = key - key % 5;
        // Keys are rounded with halves going up, so 6.5 counts as 7 and lies 2/5 of the way from
        // the value at 5 to that at 10.
        EXPECT_DOUBLE_EQ(
            GetTableValueByKey(key - 0.5),
            std::lerp(GetTableValueByKey(below), GetTableValueByKey(below + 5), key % 5 / 5.0));
    }
    // 50.4 still rounds to the last key, 50, while 50.5 rounds to 51 and is out of range.
    EXPECT_EQ(GetTableValueByKey(50.4), 800.0);
    for (const double key : {-1.0, 50.5, double{NAN}}) EXPECT_EQ(GetTableValueByKey(key), 0.0);
}

TEST(BridgeTables, ItemsAreFoundByName) {
    EXPECT_EQ(GetBridgeItemIndex("다이크"_kr, TRUE), 10);
    // The flag selects one of two lists, and an index from one is not valid in the other.
    EXPECT_EQ(GetBridgeItemIndex("다이크"_kr, FALSE), 9);
    EXPECT_EQ(GetBridgeItemIndex(nullptr, FALSE), -1);
    EXPECT_EQ(GetBridgeItemName(4, FALSE), "보도"_kr);
    EXPECT_EQ(GetBridgeItemName(10, FALSE), "");
}

}  // namespace
}  // namespace kavrel
