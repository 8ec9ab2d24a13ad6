#include "kavrel/alignment/internal/extension_bend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/root.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel::internal {
namespace {

/// Offset lines at a smaller angle are parallel: rounding would decide where they cross.
constexpr double kParallelSine = 1e-9;

/// The bound on the length of a parallel is widened by this factor for the transitions of other
/// kinds, whose curvature may pass that of their circle a little, and for rounding.
constexpr double kSpeedMargin = 1.25;
/// The discs of a parallel are widened by this many mm for the rounding of map coordinates.
constexpr double kOnRounding = 0.01;
/// A parallel is searched in stretches down to this many mm of its length: within one, a line
/// crosses twice only where it nearly touches it. A parallel of absurd length has no more than
/// kMostLeaves of them.
constexpr double kLeafStep = 1000.0;
constexpr double kMostLeaves = 1e5;
/// A parallel is measured by chords of up to this many mm of station, and of no more than this
/// turn in radians: two sizes of them leave an error of some (turn)^4 / 2000 of the length.
constexpr double kLengthStep = 10000.0;
constexpr double kTurnPerChord = 0.02;
/// Bounds the work for a parallel of absurd length, beyond a thousand km, which is then measured
/// less closely.
constexpr double kMostChords = 1e5;
/// The pairs of stretches that a search for the meetings of two parallels looks at, which is more
/// than parallels need unless they run along each other within the rounding.
constexpr long kMostPairs = 20000;
/// The largest offset in mm, a million km, at which a parallel is searched.
constexpr double kMostOffset = 1e12;
/// A line meets the parallel of a curve that turns by less than kMostTurn a few dozen times at
/// the most. One that meets it more often runs along it within the rounding, which would decide
/// where they cross, and so meets it nowhere.
constexpr std::size_t kMostCrossings = 64;
/// Two meetings of parallels closer than this many mm of station on both are the same.
constexpr double kSameStation = 0.001;
/// Newton steps that settle the meeting of two parallels from the meeting of their chords, which
/// are looked at only where they cross within this share of their length beyond their ends.
constexpr int kMeetingSteps = 12;
constexpr double kChordReach = 1.0;
/// Samples of each piece of a curve at which its parallel is checked for a cusp, unless its offset
/// on the inner side stays below this share of the tightest radius.
constexpr int kCuspSamples = 16;
constexpr double kClearOfCusp = 0.8;

/// The greatest 1 / radius of an element's curve.
double CurvatureOf(const CLineSplit& element) {
    if (!(element.m_dR > 0.0)) return 0.0;
    const double tightest =
        element.m_dR2 > 0.0 ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
    return 1.0 / tightest;
}

/// Where two parallels meet between the given stations, found from where their chords meet.
std::optional<TaperedParallel::Meeting> Meet(const TaperedParallel& a, double aFrom, double aTo,
                                             const TaperedParallel& b, double bFrom, double bTo) {
    double s = 0.0;
    double t = 0.0;
    {
        const CDPoint p = a.At(aFrom);
        const CDPoint u = a.At(aTo) - p;
        const CDPoint q = b.At(bFrom);
        const CDPoint v = b.At(bTo) - q;
        const double cross = u.Cross(v);
        if (cross == 0.0) return {};
        // Shares of the two chords, from p + s·u = q + t·v. Within a stretch that is searched
        // whole a parallel turns little, so chords that cross far beyond their ends show that the
        // parallels don't meet there.
        const double aShare = (q - p).Cross(v) / cross;
        const double bShare = (q - p).Cross(u) / cross;
        const auto isNear = [](double share) {
            return -kChordReach <= share && share <= 1.0 + kChordReach;
        };
        if (!isNear(aShare) || !isNear(bShare)) return {};
        s = aFrom + (aTo - aFrom) * aShare;
        t = bFrom + (bTo - bFrom) * bShare;
    }
    const auto tangent = [](const TaperedParallel& parallel, double station) {
        constexpr double kHalfStep = 0.5;
        return (parallel.At(station + kHalfStep) - parallel.At(station - kHalfStep)) /
               (2.0 * kHalfStep);
    };
    // Within stretches this short the parallels are nearly their chords: where the steps lead
    // further than a whole stretch beyond its ends, the two meet elsewhere, if at all.
    const auto near = [](double station, double from, double to) {
        return from - (to - from) <= station && station <= to + (to - from);
    };
    for (int step = 0; step < kMeetingSteps; ++step) {
        if (!near(s, aFrom, aTo) || !near(t, bFrom, bTo)) return {};
        const CDPoint gap = a.At(s) - b.At(t);
        const CDPoint da = tangent(a, s);
        const CDPoint db = tangent(b, t);
        const double det = db.Cross(da);
        if (det == 0.0 || !std::isfinite(det)) return {};
        // a(s) + ds·da = b(t) + dt·db.
        const double ds = gap.Cross(db) / det;
        const double dt = gap.Cross(da) / det;
        s += ds;
        t += dt;
        if (std::fabs(ds) < kRootTolerance && std::fabs(dt) < kRootTolerance) break;
    }
    const auto within = [](double station, double from, double to) {
        return from - kEndTolerance <= station && station <= to + kEndTolerance;
    };
    if (!((a.At(s) - b.At(t)).GetLength() <= kOnRounding)) return {};
    if (!within(s, aFrom, aTo) || !within(t, bFrom, bTo)) return {};
    return TaperedParallel::Meeting{s, t};
}

/// Whether the parallel of a curve runs on without turning back at a cusp: the offset on the inner
/// side stays below the radius of curvature at the samples of each piece. The whole curve counts,
/// whatever range is asked, so that the line is the same for every part of it.
bool HasNoCusp(const CLineSplit& element, double btc, const OffsetLaw& law) {
    using Piece = CLineSplit::Piece;
    const long turn = element.GetTurn();
    // Most offsets stay well clear of the tightest radius.
    const double etc = btc + element.m_dLenTotal;
    const double inner = std::max(-turn * law.At(btc), -turn * law.At(etc));
    if (inner * CurvatureOf(element) < kClearOfCusp) return true;

    const auto staysOutside = [&](double length) {
        return 1.0 + turn * law.At(btc + length) * element.GetCurveRate(length) > 0.0;
    };
    for (const Piece piece : {Piece::kEntryTransition, Piece::kCircle, Piece::kExitTransition}) {
        const auto [begin, end] = element.GetSpan(piece);
        for (int i = 0; i <= kCuspSamples; ++i) {
            if (!staysOutside(begin + (end - begin) * i / kCuspSamples)) return false;
        }
    }
    return true;
}

std::optional<CDPoint> CornerOf(const ExtensionBend& bend, const OffsetLaw& law) {
    if (!(std::fabs(bend.entry.tangent.Cross(bend.exit.tangent)) > kParallelSine)) return {};
    // Seen from the IP, a flat corner does not magnify the rounding of map coordinates.
    const CLineSplit& element = bend.element;
    const CDPoint ip = element.m_xyIp;
    const double entryOffset = law.At(bend.btc + (ip - element.m_xyBtc).GetLength());
    const double exitOffset = law.At(bend.etc - (ip - element.m_xyEtc).GetLength());
    CDPoint fromIp;
    const int found = GetXyMatchLineAndLine(
        entryOffset * element.GetEntryTangent().RotateInv90(), bend.entry.tangent,
        exitOffset * element.GetExitTangent().RotateInv90(), bend.exit.tangent, fromIp);
    return found ? std::optional(ip + fromIp) : std::nullopt;
}

}  // namespace

ExtensionBend::Kind ExtensionBend::KindOf(const CLineSplit& element, double btc,
                                          const OffsetLaw& law) {
    if (element.m_dR > 0.0) return HasNoCusp(element, btc, law) ? Kind::kArc : Kind::kCollapsed;
    const bool staysOutside = element.m_dR + element.GetTurn() * law.At(btc) > 0.0;
    return staysOutside ? Kind::kOuterCorner : Kind::kCollapsed;
}

bool OffsetLaw::IsValid() const {
    return std::isfinite(to - from) && std::isfinite(Slope());
}

std::optional<OffsetLaw> OffsetLaw::On(const CLineInfo& line) const {
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    if (!line.IsBuilt() || ep < from || to < bp) return std::nullopt;

    OffsetLaw law = from > to ? OffsetLaw{to, from, toOffset, fromOffset} : *this;
    if (law.from < bp) law = {bp, law.to, law.At(bp), law.toOffset};
    if (ep < law.to) law = {law.from, ep, law.fromOffset, law.At(ep)};
    return law.IsValid() ? std::optional(law) : std::nullopt;
}

TaperedParallel::TaperedParallel(const CLineInfo& line, const OffsetLaw& law, double from,
                                 double to, double curvature)
    : m_line(&line),
      m_law(law),
      m_from(from),
      m_to(to),
      m_curvature(curvature),
      m_leaf(std::max(kLeafStep, (to - from) * SpeedOver(from, to) / kMostLeaves)) {}

/// The parallel runs at the rate |1 - κ·d| along the curve, and the taper adds its slope. The
/// offset is linear, so it is widest at one end of a stretch, and its slope is what its ends give:
/// a law of a huge slope over a range below the rounding may not change the offset at all.
double TaperedParallel::SpeedOver(double from, double to) const {
    const double widest = std::max(std::fabs(m_law.At(from)), std::fabs(m_law.At(to)));
    const double slope = to > from ? std::fabs(m_law.At(to) - m_law.At(from)) / (to - from)
                                   : std::fabs(m_law.Slope());
    return kSpeedMargin * (1.0 + m_curvature * widest + slope);
}

CDPoint TaperedParallel::At(double station) const {
    return m_line->GetXyLineDis(station, m_law.At(station));
}

TaperedParallel TaperedParallel::Between(double from, double to) const {
    TaperedParallel part = *this;
    part.m_from = from;
    part.m_to = to;
    return part;
}

/// Chords of two sizes, one half of the other, together cancel the error of the larger to its
/// fourth power.
double TaperedParallel::Length() const {
    const double span = m_to - m_from;
    if (!(span > 0.0 && std::isfinite(span))) return 0.0;
    // Whatever the offset, the parallel turns with the curve.
    const double longest = std::min(kLengthStep, kTurnPerChord / m_curvature);
    const double steps = std::min(kMostChords, std::ceil(span / longest));
    const auto chords = [&](double count) {
        double sum = 0.0;
        CDPoint previous = At(m_from);
        for (double i = 1.0; i <= count; ++i) {
            const CDPoint next = At(i < count ? m_from + span * (i / count) : m_to);
            sum += (next - std::exchange(previous, next)).GetLength();
        }
        return sum;
    };
    const double coarse = chords(steps);
    const double fine = chords(2.0 * steps);
    return fine + (fine - coarse) / 3.0;
}

/// No point of a curve is further from the middle of its chord than half its length.
TaperedParallel::Stretch TaperedParallel::Of(double from, double to, CDPoint fromXy,
                                             CDPoint toXy) const {
    return {from,
            to,
            fromXy,
            toXy,
            (fromXy + toXy) / 2.0,
            (to - from) / 2.0 * SpeedOver(from, to) + kOnRounding};
}

std::pair<TaperedParallel::Stretch, TaperedParallel::Stretch> TaperedParallel::Halves(
    const Stretch& stretch, double middle) const {
    const CDPoint xy = At(middle);
    return {Of(stretch.from, middle, stretch.fromXy, xy), Of(middle, stretch.to, xy, stretch.toXy)};
}

/// At map stations the halves of a stretch may round to its ends.
std::optional<double> TaperedParallel::MiddleOf(const Stretch& stretch) const {
    const double middle = (stretch.from + stretch.to) / 2.0;
    const double length = (stretch.to - stretch.from) * SpeedOver(stretch.from, stretch.to);
    if (!(length > m_leaf && stretch.from < middle && middle < stretch.to)) {
        return {};
    }
    return middle;
}

bool TaperedParallel::IsSearched() const {
    const double widest = std::max(std::fabs(m_law.At(m_from)), std::fabs(m_law.At(m_to)));
    return m_from < m_to && std::isfinite(m_to - m_from) && widest <= kMostOffset &&
           (m_to - m_from) * m_curvature <= kMostTurn;
}

std::vector<double> TaperedParallel::Crossings(const Pose& line) const {
    std::vector<double> stations;
    if (IsSearched() && !line.tangent.IsNull()) Search(Of(m_from, m_to), line, stations);
    if (stations.size() > kMostCrossings) stations.clear();
    return stations;
}

void TaperedParallel::Search(const Stretch& stretch, const Pose& line,
                             std::vector<double>& stations) const {
    if (stations.size() > kMostCrossings) return;
    const CDPoint unit = line.tangent.Unit();
    if (!(std::fabs(unit.Cross(stretch.centre - line.xy)) <= stretch.radius)) return;
    if (const auto middle = MiddleOf(stretch)) {
        const auto [first, second] = Halves(stretch, *middle);
        Search(first, line, stations);
        Search(second, line, stations);
        return;
    }
    const auto side = [&](double station) { return unit.Cross(At(station) - line.xy); };
    const Sample from{stretch.from, unit.Cross(stretch.fromXy - line.xy)};
    const Sample to{stretch.to, unit.Cross(stretch.toXy - line.xy)};
    // A crossing at a shared end is found once, in the stretch that ends there.
    if (from.value == 0.0 && stretch.from == m_from) stations.push_back(from.at);
    if (from.value * to.value < 0.0) stations.push_back(FindRoot(side, from, to));
    if (to.value == 0.0) stations.push_back(to.at);
}

std::vector<TaperedParallel::Meeting> TaperedParallel::Crossings(
    const TaperedParallel& other) const {
    std::vector<Meeting> meetings;
    long budget = kMostPairs;
    if (IsSearched() && other.IsSearched()) {
        Search(Of(m_from, m_to), other, other.Of(other.m_from, other.m_to), meetings, budget);
    }
    // Parallels that stay so close together cross nowhere in particular.
    if (budget < 0) meetings.clear();
    return meetings;
}

void TaperedParallel::Search(const Stretch& stretch, const TaperedParallel& other,
                             const Stretch& otherStretch, std::vector<Meeting>& meetings,
                             long& budget) const {
    if (--budget < 0) return;
    if (!((stretch.centre - otherStretch.centre).GetLength() <=
          stretch.radius + otherStretch.radius)) {
        return;
    }
    // The longer one is halved.
    const auto middle = MiddleOf(stretch);
    const auto otherMiddle = other.MiddleOf(otherStretch);
    if (middle &&
        (!otherMiddle || stretch.to - stretch.from >= otherStretch.to - otherStretch.from)) {
        const auto [first, second] = Halves(stretch, *middle);
        Search(first, other, otherStretch, meetings, budget);
        Search(second, other, otherStretch, meetings, budget);
        return;
    }
    if (otherMiddle) {
        const auto [first, second] = other.Halves(otherStretch, *otherMiddle);
        Search(stretch, other, first, meetings, budget);
        Search(stretch, other, second, meetings, budget);
        return;
    }
    if (const auto meeting =
            Meet(*this, stretch.from, stretch.to, other, otherStretch.from, otherStretch.to)) {
        const auto isSame = [&](const Meeting& m) {
            return std::fabs(m.station - meeting->station) <= kSameStation &&
                   std::fabs(m.otherStation - meeting->otherStation) <= kSameStation;
        };
        if (std::ranges::none_of(meetings, isSame)) meetings.push_back(*meeting);
    }
}

ExtensionBend::ExtensionBend(const CLineSplit& element, double bpStation, const OffsetLaw& law)
    : element(element),
      btc(bpStation + element.m_dLenStt),
      etc(btc + element.m_dLenTotal),
      parallel(*element.m_pLineInfo, law, btc,
               btc + element.m_dLenTotal + (element.m_dR > 0.0 ? 0.0 : kCornerLength),
               CurvatureOf(element)) {
    entry = {parallel.At(parallel.From()), law.Beside(element.GetEntryTangent())};
    exit = {parallel.At(parallel.To()), law.Beside(element.GetExitTangent())};
    kind = KindOf(element, btc, law);
    corner = CornerOf(*this, law);
}

}  // namespace kavrel::internal
