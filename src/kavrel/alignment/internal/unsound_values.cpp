#include "kavrel/alignment/internal/unsound_values.h"

#include <cmath>
#include <utility>

#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {
namespace {

using Owner = UnsoundValue::Owner;

/// False also for a value that is no number.
bool IsWithinRange(double d) {
    return std::fabs(d) <= kLargestMillimetres;
}

bool IsWithinRange(CDPoint p) {
    return IsWithinRange(p.x) && IsWithinRange(p.y);
}

/// Whether the leg from a to b has a direction. The build takes it as the difference over its
/// length: where the squared length is 0 there is none, and where it is subnormal the length, and
/// so the direction, keeps only a few digits.
bool HasDirection(CDPoint a, CDPoint b) {
    const CDPoint d = b - a;
    return std::isnormal(d.x * d.x + d.y * d.y);
}

/// The values of a record that shape its curve, by the names that the texts give them.
std::vector<std::pair<CString, double>> ValuesOf(const CLineSplit& element) {
    return {{"R", element.m_dR},
            {"A1", element.m_dA1},
            {"A2", element.m_dA2},
            {"R2", element.m_dR2},
            {"A", element.m_dACpx},
            {"계수"_kr, element.m_dParabolaFactor},
            {"설계속도"_kr, element.m_dSpeed},
            {"최대캔트"_kr, element.m_dCantMax}};
}

/// The settings of the alignment that shape a railway curve.
std::vector<std::pair<CString, double>> RailwaySettingsOf(const CLineInfo& line) {
    return {{"C Factor", line.m_dFactorCant},
            {"캔트 한계반경"_kr, line.m_dCantRadiusLimit},
            {"캔트 감소량"_kr, line.m_dCantReduce}};
}

/// Whether the element's points and lengths lie within range, its start length aside.
bool HasSoundGeometry(const CLineSplit& element) {
    for (const auto pt : CLineSplit::kKeyPoints) {
        if (!IsWithinRange(element.GetXyByPoint(pt))) return false;
    }
    for (const double length : {element.m_dL1, element.m_dLc, element.m_dL2, element.m_dLenTotal,
                                element.m_dLenPrevToBtc, element.m_dLenEtcToNext}) {
        if (!IsWithinRange(length)) return false;
    }
    return IsWithinRange(element.m_xyCenter) && !std::isnan(element.GetCornerStep());
}

class Finder {
public:
    explicit Finder(const CLineInfo& line) : m_line(line) {}

    std::vector<UnsoundValue> Find() {
        const CLineSplit& first = *m_line.GetLineSplitStt();
        const CLineSplit& last = *m_line.GetLineSplitEnd();
        const bool railway = m_line.GetQtyIp() > 0 && AnyRailway();
        if (railway) {
            for (const auto& [name, value] : RailwaySettingsOf(m_line)) {
                Number({Owner::kAlignment, 0, name, value, {}});
            }
        }
        Number({Owner::kBp, 0, "Station", m_line.m_dStaBp, {}});
        Point({Owner::kBp, 0, "", 0.0, first.m_xyPrev});
        m_soundSoFar = m_found.empty();
        if (m_line.GetQtyIp() == 0) {
            Point({Owner::kEp, 0, "", 0.0, first.m_xyIp});
        } else {
            for (const CLineSplit* element : m_line.m_arrLineSplit) Element(*element, railway);
            Point({Owner::kEp, 0, "", 0.0, last.m_xyNext});
        }
        // A line of no length has no direction anywhere.
        if (m_found.empty() && !AnyLegHasDirection()) {
            m_found.push_back(
                {Owner::kEp, 0, "", 0.0, m_line.GetQtyIp() == 0 ? first.m_xyIp : last.m_xyNext});
        }
        // A line of sound values may still be too long for its stations.
        if (m_found.empty() && !IsWithinRange(m_line.GetStationEpLine())) {
            m_found.push_back({Owner::kBp, 0, "Station", m_line.m_dStaBp, {}});
        }
        return std::move(m_found);
    }

private:
    bool AnyRailway() const {
        for (const CLineSplit* element : m_line.m_arrLineSplit) {
            if (element->GetType() == CLineSplit::LINESPLIT_PARABOLA) return true;
        }
        return false;
    }

    void Number(UnsoundValue unsound) {
        if (!std::isfinite(unsound.value)) m_found.push_back(std::move(unsound));
    }

    void Point(UnsoundValue unsound) {
        if (!IsWithinRange(unsound.xy)) m_found.push_back(std::move(unsound));
    }

    /// A leg between two points within range that has no direction leaves a curve beside it
    /// without a deflection; a point beyond range is named by itself.
    static bool IsUndirected(CDPoint from, CDPoint to) {
        return IsWithinRange(from) && IsWithinRange(to) && !HasDirection(from, to);
    }

    /// From the BP through every IP to the EP.
    bool AnyLegHasDirection() const {
        for (const CLineSplit* element : m_line.m_arrLineSplit) {
            if (HasDirection(element->m_xyPrev, element->m_xyIp)) return true;
        }
        const CLineSplit& last = *m_line.GetLineSplitEnd();
        return m_line.GetQtyIp() > 0 && HasDirection(last.m_xyIp, last.m_xyNext);
    }

    /// The first value beyond range, or else R.
    std::pair<CString, double> Culprit(const std::vector<std::pair<CString, double>>& values,
                                       bool railway) const {
        for (const auto& value : values) {
            if (!IsWithinRange(value.second)) return value;
        }
        if (railway) {
            for (const auto& setting : RailwaySettingsOf(m_line)) {
                if (!IsWithinRange(setting.second)) return setting;
            }
        }
        return values.front();
    }

    void Element(const CLineSplit& element, bool railway) {
        const std::size_t before = m_found.size();
        Point({Owner::kIp, element.m_nIp, "", 0.0, element.m_xyIp});
        // A curve at an IP on the BP, on the EP or on the IP before or after it. A corner (R 0)
        // there has nothing to turn, such as the closing IP of an arc drawn on its own.
        if (m_found.size() == before && element.m_dR != 0.0 &&
            (IsUndirected(element.m_xyPrev, element.m_xyIp) ||
             IsUndirected(element.m_xyIp, element.m_xyNext))) {
            m_found.push_back({Owner::kIp, element.m_nIp, "", 0.0, element.m_xyIp});
        }
        const auto values = ValuesOf(element);
        for (const auto& [name, value] : values) {
            Number({Owner::kIp, element.m_nIp, name, value, element.m_xyIp});
        }
        // Where the element's own values and points are sound, the one that overflows is named;
        // a curve that is no number from sound values has an R that doesn't fit it. After a value
        // that is reported, what follows from it is not.
        const bool pointsSound = IsWithinRange(element.m_xyPrev) && IsWithinRange(element.m_xyNext);
        const bool geometrySound = HasSoundGeometry(element);
        const bool startSound = IsWithinRange(element.m_dLenStt);
        if (m_soundSoFar && m_found.size() == before && pointsSound &&
            !(geometrySound && startSound)) {
            if (geometrySound) {
                // Only the sum of the straights and curves before it is too long.
                m_found.push_back({Owner::kIp, element.m_nIp, "", 0.0, element.m_xyIp});
            } else {
                const auto [name, value] = Culprit(values, railway);
                m_found.push_back({Owner::kIp, element.m_nIp, name, value, element.m_xyIp});
            }
        }
        m_soundSoFar = m_found.empty();
    }

    const CLineInfo& m_line;
    std::vector<UnsoundValue> m_found;
    bool m_soundSoFar = true;
};

/// As the host wrote it, but without three hundred digits.
CString ValueText(double value) {
    constexpr double kLongest = 1e15;
    return std::fabs(value) < kLongest ? Formatted("%f", value) : Formatted("%g", value);
}

CString Text(const UnsoundValue& unsound, const CString& ip) {
    switch (unsound.owner) {
        case Owner::kAlignment:
            return Formatted("%s(%s)이 맞지 않습니다."_kr, unsound.name, ValueText(unsound.value));
        case Owner::kBp:
        case Owner::kEp: {
            const CString who = unsound.owner == Owner::kBp ? "BP" : "EP";
            if (!unsound.name.IsEmpty()) {
                return Formatted("%s %s(%s)이 맞지 않습니다."_kr, who, unsound.name,
                                 ValueText(unsound.value));
            }
            return Formatted("%s(%s,%s)이 맞지 않습니다."_kr, who, ValueText(unsound.xy.x),
                             ValueText(unsound.xy.y));
        }
        case Owner::kIp:
            break;
    }
    if (unsound.name.IsEmpty()) return Formatted("%s이 맞지 않습니다."_kr, ip);
    return Formatted("%s%s(%s)이 맞지 않습니다."_kr, ip, unsound.name, ValueText(unsound.value));
}

}  // namespace

std::vector<UnsoundValue> FindUnsoundValues(const CLineInfo& line) {
    if (!line.IsBuilt()) return {};
    return Finder(line).Find();
}

CString BuildText(const UnsoundValue& unsound) {
    const CString point = Formatted("IP(%s,%s)", ValueText(unsound.xy.x), ValueText(unsound.xy.y));
    return Text(unsound, unsound.name.IsEmpty() ? point : point + "의\n"_kr) + "\r\n";
}

CString CheckText(const UnsoundValue& unsound) {
    if (unsound.name.IsEmpty()) {
        return Text(unsound, Formatted("IP%d(%s,%s)", unsound.ip + 1, ValueText(unsound.xy.x),
                                       ValueText(unsound.xy.y)));
    }
    return Text(unsound, Formatted("IP%d ", unsound.ip + 1));
}

}  // namespace kavrel::internal
