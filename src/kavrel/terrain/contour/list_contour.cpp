/*
 * Chains the segments that the tracer exports into polylines of node numbers, kept in one list for
 * each level. ExportLine grows strips while CContour::Generate runs, and as it changes one strip
 * per segment, a line can arrive in several pieces. CompactStrips then joins pieces with equal end
 * nodes until no more fit, and only after that bridges small gaps by distance. The lists own their
 * strips through raw pointers, so emptying or shrinking a list has to delete them first.
 * Coordinates are worked out from node numbers on demand, with the limits and grid then in force.
 */
#include "kavrel/terrain/contour/list_contour.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/file.h"

namespace kavrel {
namespace {

using Strip = CListContour::Strip;
using StripList = CListContour::StripList;

// In squared cell diagonals. Where a coarse leaf cell meets finer ones, it can miss a crossing that
// they see, which leaves a gap of a few cells in the line.
constexpr double kWeldReach = 10.0;
// Likewise: the widest gap in a strip that still has an area.
constexpr double kAreaReach = 20.0;

// The unique_ptr holds the strip until the list has taken its pointer, so a failed insertion frees
// it.
void Insert(StripList& strips, StripList::iterator place, Strip strip) {
    auto owned = std::make_unique<Strip>(std::move(strip));
    strips.insert(place, owned.get());
    owned.release();
}

// The condition may change the strip it is given: WeldOpenStrips passes one that moves the nodes
// into another strip.
void DeleteIf(StripList& strips, auto condition) {
    strips.remove_if([&](Strip* strip) {
        const bool goes = condition(strip);
        if (goes) delete strip;
        return goes;
    });
}

// The front is compared first, so a ring grows there. Extending {5, 6} from 6 to 7 gives {5, 6,
// 7}.
bool Extend(Strip& strip, unsigned end, unsigned next) {
    if (strip.front() == end) {
        strip.push_front(next);
    } else if (strip.back() == end) {
        strip.push_back(next);
    } else {
        return false;
    }
    return true;
}

enum class End { kFirst, kLast };

/// Where two strips may meet.
struct Joint {
    End target;
    End source;
};

unsigned NodeAt(const Strip& strip, End end) {
    return end == End::kFirst ? strip.front() : strip.back();
}

/// Moves the source to the target at the first joint whose two nodes meet.
bool Attach(Strip* target, Strip* source, std::initializer_list<Joint> joints, auto meet,
            bool keepBothNodes) {
    // A list can't be spliced into itself, and an empty strip has no end node to read.
    if (!target || !source || target == source || target->empty() || source->empty()) return false;
    for (const Joint& joint : joints) {
        if (!meet(NodeAt(*target, joint.target), NodeAt(*source, joint.source))) continue;
        if (!keepBothNodes) {
            source->erase(joint.source == End::kFirst ? source->begin() : std::prev(source->end()));
        }
        // When two like ends meet, the source is the one turned, so the target keeps its
        // direction: {1, 2} and {1, 5, 6} with the shared node dropped become {6, 5, 1, 2}. The
        // splice leaves the source empty, still to be deleted by its owner.
        if (joint.target == joint.source) source->reverse();
        target->splice(joint.target == End::kFirst ? target->begin() : target->end(), *source);
        return true;
    }
    return false;
}

}  // namespace

// Delegating makes the destructor free the strips copied so far, should memory run out.
CListContour::CListContour(const CListContour& src) : CListContour() {
    *this = src;
}

CListContour& CListContour::operator=(const CListContour& src) {
    // Otherwise DeleteStrips would empty the source before it is copied.
    if (&src == this) return *this;
    CContour::operator=(src);
    // This comes before the resize, which could drop lists of raw pointers without freeing their
    // strips.
    DeleteStrips();
    m_strips.resize(src.m_strips.size());
    for (std::size_t plane = 0; plane < m_strips.size(); ++plane) {
        StripList& strips = m_strips[plane];
        for (const Strip* strip : src.m_strips[plane]) Insert(strips, strips.end(), *strip);
    }
    return *this;
}

CListContour::~CListContour() {
    DeleteStrips();
}

void CListContour::DeleteStrips() {
    for (StripList& strips : m_strips) DeleteIf(strips, [](const Strip*) { return true; });
}

void CListContour::InitMemory() {
    CContour::InitMemory();
    // ReplacePlanes can have lowered the number of levels since the last run, so the strips go
    // before the resize.
    DeleteStrips();
    m_strips.resize(GetNPlanes());
}

void CListContour::CleanMemory() {
    CContour::CleanMemory();
    DeleteStrips();
}

void CListContour::Generate() {
    // ExportLine packs a node into one unsigned, so the highest number is checked before tracing
    // starts. A grid of 256 x 256 cells gives 257 * 257 - 1 = 66048.
    const long lastNode = (GetColSec() + 1L) * (GetRowSec() + 1L) - 1;
    if (lastNode > std::numeric_limits<unsigned>::max()) {
        throw CInvalidArgException("the contour grid has too many nodes");
    }
    CContour::Generate();
    CompactStrips();
}

StripList* CListContour::GetLines(unsigned iPlane) {
    if (iPlane >= GetNPlanes()) ThrowBadIndex(iPlane, GetNPlanes());
    // Lists can be lacking before the first Generate or after ReplacePlanes. The vector only grows
    // here, so no strip loses its owner.
    if (m_strips.size() < GetNPlanes()) m_strips.resize(GetNPlanes());
    return &m_strips[iPlane];
}

void CListContour::ExportLine(int iPlane, int x1, int y1, int x2, int y2) {
    StripList& strips = *GetLines(iPlane);
    const unsigned nodesPerRow = GetColSec() + 1u;
    // With 257 nodes in a row, node (3, 2) gets the number 2 * 257 + 3 = 517.
    const unsigned p = y1 * nodesPerRow + x1;
    const unsigned q = y2 * nodesPerRow + x2;
    for (Strip* strip : strips) {
        // The search stops at the first strip that fits. A segment that links two strips therefore
        // leaves them separate until JoinPass.
        if (!strip->empty() && (Extend(*strip, p, q) || Extend(*strip, q, p))) return;
    }
    Insert(strips, strips.begin(), {p, q});
}

CDPoint CListContour::PointOf(unsigned node) const {
    return {GetXi(static_cast<int>(node)), GetYi(static_cast<int>(node))};
}

double CListContour::SquaredDistance(unsigned a, unsigned b) const {
    const CDPoint gap = PointOf(a) - PointOf(b);
    return gap.Dot(gap);
}

bool CListContour::AreNear(unsigned a, unsigned b) const {
    // Both sides are squared. For cells of 1 x 1 the bound is 10 * 2 = 20, so nodes 4 cells apart
    // (16) are near and nodes 5 apart (25) are not.
    return SquaredDistance(a, b) < kWeldReach * GetCellSize().Dot(GetCellSize());
}

// The strip must not be empty. A short fragment passes too, as its ends are near, and so takes no
// part in welding.
bool CListContour::IsClosed(const Strip& strip) const {
    return strip.front() == strip.back() || AreNear(strip.front(), strip.back());
}

// By node numbers, because the computed coordinates of the last column and row can miss the limits
// by a rounding.
bool CListContour::OnBoundary(const Strip* pStrip) const {
    const auto onBorder = [this](unsigned node) {
        const long column = node % (GetColSec() + 1L);
        const long row = node / (GetColSec() + 1L);
        return column == 0 || column == GetColSec() || row == 0 || row == GetRowSec();
    };
    return pStrip && !pStrip->empty() && onBorder(pStrip->front()) && onBorder(pStrip->back());
}

bool CListContour::MergeStrips(Strip* pTarget, Strip* pSource) const {
    using enum End;
    return Attach(pTarget, pSource,
                  {{kFirst, kFirst}, {kLast, kFirst}, {kFirst, kLast}, {kLast, kLast}},
                  std::equal_to(), /*keepBothNodes=*/false);
}

bool CListContour::ForceMerge(Strip* pTarget, Strip* pSource) const {
    using enum End;
    const auto areNear = [this](unsigned a, unsigned b) { return AreNear(a, b); };
    return Attach(pTarget, pSource,
                  {{kLast, kFirst}, {kFirst, kLast}, {kLast, kLast}, {kFirst, kFirst}}, areNear,
                  /*keepBothNodes=*/true);
}

// Offers each strip to those before it, the nearest in the list first. Returns whether one was
// taken.
bool CListContour::JoinPass(StripList& strips) const {
    StripList kept;
    bool joined = false;
    while (!strips.empty()) {
        Strip* const strip = strips.front();
        // A strip that grows here may now fit one that was kept earlier, which takes another pass.
        // From {1, 2}, {3, 4}, {2, 3}, the first pass makes {1, 2}, {2, 3, 4}, and the second {1,
        // 2, 3, 4}.
        if (std::ranges::any_of(kept, [&](Strip* taker) { return MergeStrips(taker, strip); })) {
            joined = true;
            delete strip;
            strips.pop_front();
        } else {
            kept.splice(kept.begin(), strips, strips.begin());
        }
    }
    // Strips were put in at the front, so this brings back their order in the list.
    kept.reverse();
    strips.swap(kept);
    // A segment from a node to itself shrinks to one node here and is deleted. The strips left
    // have at least two, which lets IsClosed read their ends.
    DeleteIf(strips, [](Strip* strip) {
        strip->unique();
        return strip->size() < 2;
    });
    return joined;
}

void CListContour::WeldOpenStrips(StripList& strips) const {
    const auto isOpen = [this](const Strip* strip) { return !IsClosed(*strip); };
    // A single open strip has no partner and stays, even if it ends inside the rectangle.
    if (std::ranges::count_if(strips, isOpen) < 2) return;

    StripList open;
    for (auto next = strips.begin(); next != strips.end();) {
        // The iterator moves on first, because the splice carries this list node over to the other
        // list.
        const auto strip = next++;
        if (isOpen(*strip)) open.splice(open.begin(), strips, strip);
    }
    while (open.size() > 1) {
        strips.splice(strips.begin(), open, open.begin());
        // Each weld gives the front strip a new end that may be near strips already passed over,
        // so the rounds go on until one takes nothing.
        for (std::size_t before = 0; before != open.size();) {
            before = open.size();
            DeleteIf(open, [&](Strip* other) { return ForceMerge(strips.front(), other); });
        }
    }
    DeleteIf(open, [this](const Strip* last) { return !OnBoundary(last); });
    strips.splice(strips.begin(), open);
}

void CListContour::CompactStrips() {
    for (StripList& strips : m_strips) {
        while (JoinPass(strips)) continue;
        // Exact joins are finished by now, so distance decides only where no end nodes match.
        WeldOpenStrips(strips);
    }
}

double CListContour::Area(const Strip* pStrip) const {
    if (!pStrip || pStrip->empty()) return 0.0;
    const double gap = SquaredDistance(pStrip->front(), pStrip->back());
    if (gap > kAreaReach * GetCellSize().Dot(GetCellSize())) return 0.0;

    // A fan of triangles from the first point keeps its digits at map coordinates.
    const CDPoint origin = PointOf(pStrip->front());
    CDPoint previous;
    double twiceArea = 0.0;
    // The closing side needs no term, since it leads back to the origin. Points (0, 0), (4, 0),
    // (4, 3) relative to the first give 4 * 3 = 12, an area of 6.
    for (const unsigned node : *pStrip) {
        const CDPoint point = PointOf(node) - origin;
        twiceArea += previous.Cross(point);
        previous = point;
    }
    return twiceArea / 2.0;
}

// The distances are measured from the coordinate origin, not from the middle of the rectangle.
double CListContour::EdgeWeight(const Strip* pStrip, double dR) const {
    if (!pStrip || pStrip->empty()) return 0.0;
    const auto outside = std::ranges::count_if(*pStrip, [&](unsigned node) {
        const CDPoint point = PointOf(node);
        return std::abs(point.x) > dR || std::abs(point.y) > dR;
    });
    return static_cast<double>(outside) / static_cast<double>(pStrip->size());
}

void CListContour::DumpPlane(unsigned iPlane) const {
    if (iPlane >= GetNPlanes()) ThrowBadIndex(iPlane, GetNPlanes());
}

bool CListContour::PrintContour(const char* szPath) const {
    CString text;
    for (const StripList& strips : m_strips) {
        for (const Strip* strip : strips) {
            for (const unsigned node : *strip) {
                const CDPoint point = PointOf(node);
                text += Formatted("%.10g\t%.10g\n", point.x, point.y);
            }
            text += "\n";
        }
    }
    // The whole text is ready before the file is touched. Only a file error turns into false;
    // other exceptions pass through.
    try {
        WriteWholeFile(szPath, text.View());
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

}  // namespace kavrel
