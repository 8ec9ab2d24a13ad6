/*
 * Writes stations as text by splitting each into kilometres and a rest in metres, both signed, and
 * then formatting the two parts. Input in metres is split by FromMetres, input in millimetres by
 * FromMm, which reuses the chain split with a chain of one kilometre. The sign is also kept apart,
 * since a kilometre count of 0 can't show it.
 */
#include "kavrel/utility/station_text.h"

#include <cstdlib>

#include "kavrel/utility/internal/decimals.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

constexpr double kMetresPerKm = 1000.0;
constexpr double kMmPerKm = kMmPerMetre * kMetresPerKm;
constexpr int kStationDecimals = 4;
constexpr int kMetreDigits = 3;

/// Both numbers have the station's sign.
struct Station {
    int km;
    double metres;
    bool negative;
};

Station FromMetres(double station) {
    // -1234.5 gives -1 km and -234.5 m.
    const int km = Truncate(station / kMetresPerKm);
    return {km, station - km * kMetresPerKm, station < 0.0};
}

Station FromMm(double value, bool inThousandths) {
    const double station = inThousandths ? value / 1000.0 : value;
    Station split{0, 0.0, value < 0.0};
    // With a chain of 1,000,000 mm the chains are kilometres: 12345678.9 mm gives 12 and 345.6789
    // m.
    SplitStationNo(split.km, split.metres, station, kMmPerKm);
    return split;
}

CString MetreText(double metres, int decimals) {
    const CString text = GetStringFixed(metres, decimals);
    const int point = text.Find('.');
    // The position of the point is the number of whole digits, so 5.5 gets two zeros and becomes
    // "005.5". Text without a point stays as it is, and so does a negative number, whose zeros
    // would land before the minus.
    return point > 0 && !std::signbit(metres) ? CString('0', kMetreDigits - point) + text : text;
}

CString Label(const Station& station, int decimals) {
    return Formatted("STA.%s%dK+%s", station.negative ? "-" : " ", std::labs(station.km),
                     MetreText(std::fabs(station.metres), decimals));
}

}  // namespace

void SplitStation(double dStation, int& nKm, double& dMeter) {
    const Station station = FromMetres(dStation);
    nKm = station.km;
    dMeter = std::fabs(station.metres);
}

CString GetStringStation(double dStation, BOOL bSTA) {
    if (!bSTA) return GetStringDouble(dStation, kStationDecimals);
    return Label(FromMetres(dStation), kStationDecimals);
}

CString GetStringStationMM(double dValue, int nDecimal, BOOL bSTA, BOOL bDiv1000) {
    const int decimals = internal::DecimalsOrDefault(nDecimal, bDiv1000);
    const Station station = FromMm(dValue, bDiv1000);
    if (bSTA) return Label(station, decimals);
    // At -500 m the kilometres print as 0, so the separator has to carry the minus: "  0-500.0".
    return Formatted("%3d%s%s", station.km, station.negative ? "-" : "+",
                     MetreText(std::fabs(station.metres), decimals));
}

CString GetStringStationMMSigned(double dValue, int nDecimal, BOOL bSTA, BOOL bDiv1000) {
    const int decimals = internal::DecimalsOrDefault(nDecimal, bDiv1000);
    const Station station = FromMm(dValue, bDiv1000);
    if (bSTA) return Label(station, decimals);
    // The fill keeps the place values when the parts are joined: 12 km and 5.5 m give "12005.5".
    return Formatted("%d%s", station.km, MetreText(station.metres, decimals));
}

void SplitStationNo(int& nNo, double& dMetre, double dStation, double dChain) {
    // A chain of 0 must not reach the division; the whole station is then the rest.
    nNo = dChain != 0.0 ? Truncate(dStation / dChain) : 0;
    dMetre = MmToM(dStation - nNo * dChain);
}

CString GetStringStationNo(double dStation, double dChain, int nDecimal, BOOL bFine, BOOL bSTA) {
    int chains = 0;
    double metres = 0.0;
    SplitStationNo(chains, metres, dStation, dChain);
    return Formatted("%s%d+%.*f", bSTA ? "STA NO." : "", chains,
                     internal::DecimalsOrDefault(nDecimal, bFine), metres);
}

}  // namespace kavrel
