/*
 * Names and converts units by searching three separate tables for exact UTF-8 names. GetUnitSI
 * only names the SI unit, GetValueInUnit scales from fixed base units, and ConvertUnit converts
 * between the two units of a pair. The tables share no rows, so a new unit needs one in each table
 * whose function has to know it. Where no row matches, the two conversions return the value
 * unchanged and don't report it.
 */
#include "kavrel/utility/tables/unit_conversion.h"

#include <cmath>
#include <string>
#include <string_view>

#include "kavrel/utility/internal/lookup.h"

namespace kavrel {
namespace {

// The names in these tables are UTF-8.

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Serves from unit to si only: "kgf.m" and "kgf.cm" both give "N.m", so the way back isn't unique.
struct Counterpart {
    std::string_view unit;
    std::string_view si;
};

constexpr Counterpart kCounterparts[] = {
    {"kgf", "N"},         {"tonf", "kN"},     {"kgf.m", "N.m"},     {"tonf.m", "kN.m"},
    {"kgf.cm", "N.m"},    {"kgf/m", "N/m"},   {"kgf/m²", "N/m²"},   {"kgf/m³", "kN/m³"},
    {"kgf/cm³", "kN/m³"}, {"tonf/m", "kN/m"}, {"tonf/m²", "kN/m²"}, {"tonf/m³", "kN/m³"},
    {"cm", "mm"},         {"cm²", "mm²"},     {"cm³", "mm³"},       {"cm⁴", "mm⁴"},
    {"도", "rad"},
};

constexpr std::string_view kStress = "kgf/cm²";
constexpr std::string_view kStressCounterparts[] = {"MPa", "N/mm²", "kN/m²"};

/// From the base units. Here and below a divisor stands apart, because its reciprocal is inexact.
struct Scale {
    std::string_view unit;
    double times;
    double over;
    // Applied after times and over: 10 where the unit contains a force, and 1 for lengths, areas
    // and the like, which therefore stay in centimetres.
    double toSi;
};

constexpr Scale kScales[] = {
    {"kgf", 1, 1, 10},       {"tonf", 1, 1e3, 10},    {"kgf.m", 1, 1e3, 10},
    {"tonf.m", 1, 1e6, 10},  {"kgf/cm²", 1e2, 1, 10}, {"kgf/m²", 1e6, 1, 10},
    {"kgf/m³", 1e9, 1, 10},  {"tonf/m", 1, 1, 10},    {"tonf/m²", 1e3, 1, 10},
    {"tonf/m³", 1e6, 1, 10}, {"cm", 1, 10, 1},        {"cm²", 1, 1e2, 1},
    {"cm³", 1, 1e3, 1},      {"cm⁴", 1, 1e4, 1},      {"도", 1, 1, kRadiansPerDegree},
    {"MPa", 1, 1, 10},       {"kgf/mm²", 1, 1, 10},
};

/// Each row also serves the other way round.
struct Conversion {
    std::string_view from;
    std::string_view to;
    double times;
    double over;
    // The exponent of dG in the factor. With dG 10, 300 kgf/cm² is 300 · 10^-1 = 30 MPa, or 300 ·
    // 10^2 = 30000 kN/m².
    int powerOfGravity;
};

constexpr Conversion kConversions[] = {
    {"kgf", "N", 1, 1, 1},
    {"tonf", "kN", 1, 1, 1},
    {"kgf.m", "N.m", 1, 1, 1},
    {"tonf.m", "kN.m", 1, 1, 1},
    {"kgf/cm²", "N/mm²", 1, 1, -1},
    {"kgf/cm²", "kN/m²", 1, 1, 2},
    {"kgf/cm²", "MPa", 1, 1, -1},
    {"kgf/cm³", "kN/m³", 1, 1, 4},
    {"kgf/m", "N/m", 1, 1, 1},
    {"kgf/m²", "N/m²", 1, 1, 1},
    {"kgf/m³", "kN/m³", 1, 1, -2},
    {"tonf/m", "kN/m", 1, 1, 1},
    {"tonf/m²", "kN/m²", 1, 1, 1},
    {"tonf/m³", "kN/m³", 1, 1, 1},

    {"cm", "mm", 10, 1, 0},
    {"cm²", "mm²", 1e2, 1, 0},
    {"cm³", "mm³", 1e3, 1, 0},
    {"cm⁴", "mm⁴", 1e4, 1, 0},
    {"mm", "m", 1, 1e3, 0},
    {"mm²", "m²", 1, 1e6, 0},
    {"mm³", "m³", 1, 1e9, 0},
    {"mm⁴", "m⁴", 1, 1e12, 0},
    {"도", "rad", kRadiansPerDegree, 1, 0},

    {"N", "kN", 1, 1e3, 0},
    {"N/mm", "kN/m", 1, 1, 0},
    {"N/mm²", "kN/m²", 1e3, 1, 0},
    {"N/mm³", "kN/m³", 1e6, 1, 0},
    {"N.mm", "kN.m", 1, 1e6, 0},

    {"kgf", "tonf", 1, 1e3, 0},
    {"kgf/mm", "tonf/m", 1, 1, 0},
    {"kgf/mm", "kgf/m", 1e3, 1, 0},
    {"kgf/mm²", "tonf/m²", 1e3, 1, 0},
    {"kgf/mm²", "kgf/m²", 1e6, 1, 0},
    {"kgf/mm²", "kgf/cm²", 1e2, 1, 0},
    {"kgf/mm³", "tonf/m³", 1e6, 1, 0},
    {"kgf/mm³", "kgf/m³", 1e9, 1, 0},
};

std::string WithoutBlanks(const CString& unit) {
    std::string name = ToUtf8(unit);
    std::erase(name, ' ');
    return name;
}

}  // namespace

CString GetUnitSI(const CString& strUnit, BOOL bSI, int nKind) {
    if (!bSI) return strUnit;
    const std::string unit = ToUtf8(strUnit);
    // Handled apart from the table because it has three counterparts; an nKind outside 0 to 2
    // gives the empty text. The name is compared as given, so a blank inside it prevents a match.
    if (unit == kStress) {
        return FromUtf8(internal::ValueAtOr(kStressCounterparts, nKind, std::string_view()));
    }
    const Counterpart* row = internal::FindRow(kCounterparts, unit, &Counterpart::unit);
    return row != nullptr ? FromUtf8(row->si) : CString();
}

double GetValueInUnit(double dValue, const CString& strUnit, int nSystem) {
    const Scale* scale = internal::FindRow(kScales, WithoutBlanks(strUnit), &Scale::unit);
    if (scale == nullptr || (nSystem != 0 && nSystem != 1)) return dValue;
    // 2,000,000 kgf.mm in "tonf.m" is 2e6 · 1 / 1e6 = 2, and nSystem 1 makes that 20.
    const double value = dValue * scale->times / scale->over;
    return nSystem == 1 ? value * scale->toSi : value;
}

double ConvertUnit(double dValue, const CString& strFrom, const CString& strTo, double dG) {
    const std::string from = WithoutBlanks(strFrom);
    const std::string to = WithoutBlanks(strTo);
    for (const Conversion& row : kConversions) {
        const bool isForward = row.from == from && row.to == to;
        // Rows aren't chained: "tonf" to "N" finds none, although "tonf" to "kgf" and "kgf" to "N"
        // each have one.
        if (!isForward && !(row.from == to && row.to == from)) continue;
        const double times = row.times * std::pow(dG, row.powerOfGravity);
        // The way back swaps multiplier and divisor: 2.5 m to mm is 2.5 · 1000 / 1 = 2500.
        return isForward ? dValue * times / row.over : dValue * row.over / times;
    }
    return dValue;
}

}  // namespace kavrel
