// The input is a program for a host. It lays out a sound alignment, and then takes steps in any
// order: it writes an arbitrary number into the public data, builds, or calls a public member with
// arbitrary arguments.

#include "kavrel/alignment/owned_arrays.h"

#include "fuzz/alignment_members.h"
#include "support/alignments.h"

namespace kavrel::fuzz {
namespace {

// Bounds the work that one input can cause; an input that ends earlier stops the steps sooner.
constexpr int kMaxSteps = 40;

/// Short, so that its walks fit the lowered limit.
CLineInfo LayOutPlan(Arguments& in) {
    // The order of the reads from `in` is the format of the input: a read added, removed or moved
    // gives a stored input another meaning.
    std::vector<test::Curve> curves;
    for (unsigned count = in.Below(5); count > 0; --count) {
        const int turn = in.Below(2) == 0 ? 1 : -1;
        const std::array kinds = {test::Ordinary(turn * 0.9, 80000, 50000, 40000),
                                  test::Ordinary(turn * 0.5, 100000),
                                  test::Ordinary(turn * 2.5, 30000, 0, 25000),
                                  test::Ordinary(turn * 0.3, 0),
                                  test::Ordinary(turn * kPi / 2.0, 0),
                                  test::Egg(turn, 160000, 80000, 70000),
                                  test::Egg(turn, 80000, 160000, 70000),
                                  test::Railway(turn * 0.3, 400000, 300)};
        curves.push_back(in.Pick(kinds));
    }
    const std::array routes = {test::Route(), test::Route(test::kMapOrigin, 0.3, 1e6)};
    const test::Route route = in.Pick(routes);
    // 40000 stands twice to be the likelier choice. With 0 or less, no straight is left between
    // neighbouring curves.
    const double straight = in.Pick(std::array{40000.0, 40000.0, 0.0, -5000.0});
    const CLineInfo line = test::WithStraights(curves, straight, route);
    // Fifteen of sixteen values keep the line laid out above; the last swaps it for a random
    // alignment, sized by kMaxIps or by 20.
    if (in.Below(16) != 15) return line;
    return test::RandomAlignment(0, in.Below(2) == 0 ? kMaxIps : 20);
}

/// Evenly spaced rows that go up and down.
void LayOutRows(Arguments& in, CLineInfo& line) {
    // Each call picks its own count, so the profile, the ground and the two slope sides can differ
    // in their number of rows. The stations come from the built plan, which must therefore exist
    // before the rows.
    const auto layOut = [&](auto addRow) {
        const int count = in.Pick(std::array{4, 0, 1, 2, 3, 6, 3, 2, 4, 5, 200});
        // The maximum keeps a count of 0 or 1 from dividing by -1 or 0. Four rows over a length of
        // 300000 lie 100000 apart and reach both ends.
        const double spacing = (line.GetStationEpLine() - line.m_dStaBp) / std::max(count - 1, 1);
        for (int i = 0; i < count; ++i) {
            // Half the spacing lets a curve reach a quarter of it to each side of its row, so
            // neighbouring curves don't meet.
            const double length = i == 0 || i == count - 1 ? 0.0 : spacing / 2.0;
            addRow(line.m_dStaBp + i * spacing, 0.03 * (i * i % 3) - 0.02, length);
        }
    };
    line.m_nVIPsu = 0;
    // With four rows the slopes are -0.02, 0.01, 0.01, -0.02 and the elevations 48000, 51000,
    // 51000, 48000. The ground below mirrors them about 50000, as 52000, 49000, 49000, 52000, so
    // the two lines cross.
    layOut([&](double station, double slope, double length) {
        std::ranges::copy(std::array{station, 5e4 + 1e5 * slope, length},
                          line.m_dVIPData[line.m_nVIPsu++]);
    });
    layOut([&](double station, double slope, double) {
        AddNewObject<CVEarthLine>(line.m_VEarthLine, station, 5e4 - 1e5 * slope);
    });
    for (SlopeRows* side : {&line.m_LSlop, &line.m_RSlop}) {
        layOut([&](double station, double slope, double) {
            AddNewObject<CSlop>(*side, station, slope);
        });
    }
}

double* PickRowNumber(Arguments& in, CLineInfo& line) {
    // The VIP rows are taken whatever m_nVIPsu says, so the list is never empty. The other tables
    // may have fewer rows, hence the checks of their size.
    const long row = in.Below(6);
    std::vector<double*> numbers;
    for (double& number : line.m_dVIPData[row]) numbers.push_back(&number);
    for (const SlopeRows* side : {&line.m_LSlop, &line.m_RSlop}) {
        if (row >= side->GetSize()) continue;
        numbers.insert(numbers.end(), {&(*side)[row]->m_dStation, &(*side)[row]->m_dSlop});
    }
    if (row < line.GetVEarthLinesu()) {
        CVEarthLine& ground = *line.m_VEarthLine[row];
        numbers.insert(numbers.end(), {&ground.m_dStation, &ground.m_dEle});
    }
    return in.Pick(numbers);
}

void Write(Arguments& in, CLineInfo& line) {
    CIPRecord& ip = line.m_pIPRecord[in.Below(4)];
    const std::array curve = {&ip.m_dR,     &ip.m_dA1,    &ip.m_dA2,      &ip.m_dR2,
                              &ip.m_dACpx,  &ip.m_dSpeed, &ip.m_dCantMax, &ip.m_dParabolaFactor,
                              &ip.m_xyIp.x, &ip.m_xyIp.y};
    const std::array settings = {
        &line.m_dStaBp,           &line.m_dFactorCant,   &line.m_dGauge,
        &line.m_dCantRadiusLimit, &line.m_dCantReduce,   &line.m_dRunOffFactor,
        &line.m_dUnitChain,       &line.m_dStepClothoid, &line.m_dGridCoord,
        &line.m_dTextHeightChain, &line.m_dTextHeightIp};
    const std::array points = {&ip.m_xyIp, &line.m_xyBp, &line.m_xyEp};
    // Only the number changes here, not the rows, so a count can disagree with the data it counts.
    const std::array counts = {&line.m_nVIPsu, &line.m_nSearchIpStt, &line.m_nSearchIpEnd};
    const std::array flags = {&line.m_bShow, &line.m_bDrawChain, &line.m_bTextCant,
                              &line.m_bTextStation, &line.m_bTextCoord};
    switch (in.Below(8)) {
        case 0:
            *in.Pick(settings) = in.Number();
            break;
        case 1:
            *in.Pick(points) = in.Point();
            break;
        case 2:
            *in.Pick(counts) = in.Integer();
            break;
        case 3:
            *in.Pick(flags) ^= 1;
            break;
        case 4:
        case 5:
            *PickRowNumber(in, line) = in.Number();
            break;
        default:
            *in.Pick(curve) = in.Number();
            break;
    }
}

// Object is deduced from the list alone. type_identity_t keeps the pointer out of the deduction,
// so that a pointer to a derived class converts.
template <class Object>
void CallOne(Arguments& in, const std::vector<std::function<void(Arguments&, Object&)>>& members,
             std::type_identity_t<Object>* on) {
    // Null stands for a missing element or one of another kind, after a failed dynamic_cast; no
    // member is then picked.
    if (on != nullptr) in.Pick(members)(in, *on);
}

void CallOnKind(Arguments& in, const CLineSplit* element) {
    if (element == nullptr) return;
    CallOne(in, kEggMembers, dynamic_cast<const Egg*>(element));
    CallOne(in, kRailwayMembers, dynamic_cast<const Railway*>(element));
    CallOne(in, kClothoidMembers, in.Pick(std::array{&element->m_CldFir, &element->m_CldSec}));
}

/// The further alignments are the targets of the crossings.
void UseSet(Arguments& in, CLineInfoApp& set) {
    switch (in.Below(6)) {
        case 0:
            set += LayOutPlan(in);
            break;
        case 1:
            set.AddLineInfo(set.GetLineByOffset(0, in.Number()));
            break;
        case 2:
            set.InsertLine(in.Integer(), *set.GetLine(set.GetLinesu() - 1));
            break;
        case 3:
            set.DeleteLineInfo(in.Integer());
            break;
        case 4:
            Tour(set);
            break;
        default:
            CallOne(in, kSetOutputs, &set);
            break;
    }
}

void Step(Arguments& in, CLineInfoApp& set) {
    CString problems;
    switch (in.Below(16)) {
        case 0:
            // No build follows, so later steps can meet data that the built elements don't reflect
            // yet.
            Write(in, set);
            break;
        case 1:
            CallOne(in, kPlanEdits, &set);
            break;
        case 2:
            set.SetDataIp(problems);
            break;
        case 3:
            UseSet(in, set);
            break;
        case 4:
            CallOne(in, kPlanOutputs, &set);
            break;
        case 5:
            CallOne(in, kProfileOutputs, &set);
            break;
        case 6:
            CallOne(in, kProfileQueries, &set);
            break;
        case 7:
            CallOnKind(in, in.Element());
            break;
        case 8:
        case 9:
            CallOne(in, kElementMembers, in.Element());
            break;
        case 10:
        case 11:
        case 12:
            CallOne(in, kPlanQueries, &set);
            break;
        default:
            // Values 13 to 15 build right after the write, so that the changed number is taken up
            // before the next step.
            Write(in, set);
            set.SetDataIpLineOne(problems);
            break;
    }
}

}  // namespace

void Run(std::string_view input) {
    CLineInfoApp set;
    Arguments in(input, set);
    // Assigns the base part alone, which leaves the set's own members as constructed. LayOutRows
    // comes next since it needs the end station of this plan.
    set.CLineInfo::operator=(LayOutPlan(in));
    LayOutRows(in, set);
    for (int step = 0; step < kMaxSteps && !in.AtEnd(); ++step) Step(in, set);
}

}  // namespace kavrel::fuzz
