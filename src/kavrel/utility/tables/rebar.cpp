/*
 * Finds bar diameters, marks and areas in fixed tables and builds the sums over layers on them.
 * GetRebarAreaSum and GetRebarCentroid both go through GetRebarAreaByCount, so a diameter without
 * a row in kBars adds nothing to either.
 */
#include "kavrel/utility/tables/rebar.h"

#include <span>

#include "kavrel/utility/internal/lookup.h"

namespace kavrel {
namespace {

constexpr int kDiameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35};
// Leaves out the 10 mm bar, so main indices are one lower: 16 mm is 1 here and 2 in kDiameters.
constexpr auto kMainDiameters = std::span(kDiameters).subspan<1>();

constexpr double kHighStrength = 4000.0;  // kgf/cm²

struct Bar {
    double diameter;
    double area;
};

constexpr Bar kBars[] = {{6, 0.3167}, {10, 0.7133}, {13, 1.267}, {16, 1.986}, {19, 2.865},
                         {22, 3.871}, {25, 5.067},  {29, 6.424}, {32, 7.942}, {35, 9.566},
                         {38, 11.4},  {41, 13.4},   {51, 20.07}};

}  // namespace

double GetRebarDia(int nIndex) {
    return internal::ValueAtOr(kDiameters, nIndex, -1);
}

int GetRebarIndex(double dDia) {
    return internal::IndexOf(kDiameters, dDia);
}

double GetRebarDiaMain(int nIndex) {
    return internal::ValueAtOr(kMainDiameters, nIndex, -1);
}

int GetRebarIndexMain(double dDia) {
    return internal::IndexOf(kMainDiameters, dDia);
}

CString GetRebarMark(int nIndex, double dFy) {
    return Formatted(dFy >= kHighStrength ? "H%2d" : "D%2d",
                     internal::ValueAtOr(kMainDiameters, nIndex, 0));
}

double GetRebarArea(double dDia) {
    const Bar* bar = internal::FindRow(kBars, dDia, &Bar::diameter);
    return bar != nullptr ? bar->area : 0.0;
}

double GetRebarAreaByCount(double dDia, double dCount) {
    return GetRebarArea(dDia) * dCount;
}

double GetRebarAreaSum(const double* /*pDist*/, const double* pDia, const double* pCount) {
    double area = 0.0;
    // Reads all kRebarLayers entries, so an unused layer needs a count or a diameter of 0.
    for (int i = 0; i < kRebarLayers; ++i) area += GetRebarAreaByCount(pDia[i], pCount[i]);
    return area;
}

double GetRebarCentroid(const double* pDist, const double* pDia, const double* pCount) {
    double moment = 0.0;
    for (int i = 0; i < kRebarLayers; ++i) {
        moment += GetRebarAreaByCount(pDia[i], pCount[i]) * pDist[i];
    }
    // Without bars the area is 0.0 as well, and the test avoids 0/0. Two 13 mm bars at 5 and one
    // at 20 give 38.01 / 3.801 = 10.
    return moment != 0.0 ? moment / GetRebarAreaSum(pDist, pDia, pCount) : 0.0;
}

}  // namespace kavrel
