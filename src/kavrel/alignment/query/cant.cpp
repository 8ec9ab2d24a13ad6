#include <optional>

#include "kavrel/alignment/line_info.h"

namespace kavrel {
namespace {

/// The signed cant on a straight `distance` from the circle of an element, where that runs off
/// so far. `parameter` is that of the element's transition on this side.
std::optional<double> RunOff(const CLineSplit& element, double parameter, double distance) {
    if (element.m_dParabolaFactor != 0.0 || parameter != 0.0) return std::nullopt;
    const double cant = element.GetCantHeightMax();
    const double length = cant * element.m_pLineInfo->m_dRunOffFactor;
    if (!(distance < length && length > 0.0)) return std::nullopt;
    return element.GetTurn() * (cant - distance / length * cant);
}

std::optional<double> RunOffBefore(const CLineSplit* element, double station, double bpStation) {
    if (element == nullptr) return std::nullopt;
    return RunOff(*element, element->m_dA1, bpStation + element->m_dLenStt - station);
}

}  // namespace

double CLineInfo::GetCantHeight(double dSta) const {
    const CLineSplit* element = GetLineSplitByStation(dSta);
    if (element == nullptr || m_nQtyIp == 0) return 0.0;
    if (IsBpLineSplit(dSta)) return RunOffBefore(element, dSta, m_dStaBp).value_or(0.0);

    const double length = GetLengthFrBtcToSta(dSta);
    const long type = element->GetTypeLine(length);
    if (type != kTypeStraight) {
        const double cant = type == kTypeCircle ? element->GetCantHeightMax()
                                                : element->GetCantHeightParabola(length);
        return cant == 0.0 ? 0.0 : element->GetTurn() * cant;  // never -0.0, which prints its sign
    }
    // Where two run-offs overlap, the curve ahead has its way.
    if (const auto cant = RunOffBefore(element->m_pNext, dSta, m_dStaBp)) return *cant;
    const double pastCircle = length - element->GetKeyLength(CLineSplit::POINT_EC);
    return RunOff(*element, element->m_dA2, pastCircle).value_or(0.0);
}

double CLineInfo::GetGiulCant(double dSta, double /*dUnused*/) const {
    return GetCantHeight(dSta) / m_dGauge;
}

}  // namespace kavrel
