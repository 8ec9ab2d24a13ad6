/*
 * Checks how the DXF reader dialog joins loose lines and arcs into alignments. A test draws into a
 * Reader's preview, whose objects are put in the dialog's list and translated; the new alignments
 * come back as rows of x, y and radius, and the objects left in the list show what was not used.
 * For lines, PlainChaining works out the expected answer by exhaustive search. Other tests compare
 * with fixed rows or with a tangent chain sampled by station, or call the dialog's single steps.
 * Ends touch within 0.001 on each axis, with more room at an arc end whose angle is rounded.
 */
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include <gmock/gmock.h>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/chains.h"
#include "support/imports.h"

namespace kavrel {
namespace {

using test::ExpectRowsNear;
using test::PlanRows;
using test::Rows;
using testing::IsEmpty;

/// A reader whose objects are drawn into its preview instead of read from a file.
struct Reader {
    void Line(CDPoint a, CDPoint b) { drawing.LineTo(a, b, kCurrentGroup); }

    // Each call appends the whole drawing again, so a Reader is good for a single List or
    // Translate.
    void List() {
        for (CDrawObject* object : drawing.GetObjects()) dialog.m_listObject.AddTail(object);
    }

    /// The plans of the new alignments.
    std::vector<Rows> Translate() {
        List();
        dialog.TranslateObject();
        std::vector<Rows> plans;
        // The set holds one line before any import, so new alignments start at index 1, and their
        // names must count from there without gaps.
        for (long k = 1; k < set.GetLinesu(); ++k) {
            EXPECT_EQ(set.GetLine(k)->GetNameLineEach(), Formatted("ImportLine_%d", k));
            plans.push_back(PlanRows(*set.GetLine(k)));
        }
        return plans;
    }

    // The order of these members matters: the dialog is built with the address of `set`, and
    // `drawing` refers to the sketch inside the dialog.
    CLineInfoApp set;
    CReadLineOnDxfDlg dialog{&set};
    CSketra& drawing = *dialog.m_view.GetSketra();
};

/// The chaining of lines by plain search through the whole list at every step. A line drawn again
/// with the same ends, either way round, is left out, and leaves with the first one. A line whose
/// ends touch is left out, and stays.
class PlainChaining {
public:
    using Line = std::array<CDPoint, 2>;

    // A short line is counted before the search for copies, so it never enters m_lines and can't
    // make a branch there. Copies need exactly equal ends; a line that is off by 0.0005 stays in
    // the list as a line of its own.
    explicit PlainChaining(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (Touch(line[0], line[1])) {
                ++m_short;
                continue;
            }
            const auto same = std::ranges::find_if(m_lines, [&](const Line& drawn) {
                return drawn == line || drawn == Line{line[1], line[0]};
            });
            if (same != m_lines.end()) {
                ++m_copies[same - m_lines.begin()];
            } else {
                m_lines.push_back(line);
                m_copies.push_back(0);
            }
        }
    }

    // Lines without links come out first, each from its first end to its second, then the chains,
    // each begun at a line with exactly one link. A plain closed loop has no such line and stays
    // behind. The call uses up the list, so Remaining gives the leftovers only after it.
    std::vector<Rows> Plans() {
        std::vector<Rows> plans;
        while (const auto line = TakeStart(0)) plans.push_back({Row((*line)[0]), Row((*line)[1])});
        while (const auto first = TakeStart(1)) {
            Line line = *first;
            // The single link names the end that touches, so the far end from it is the free one,
            // where the plan begins.
            CDPoint entry = FarEnd(line, Links(line).front().second);
            Rows& plan = plans.emplace_back(Rows{Row(entry), Row(FarEnd(line, entry))});
            // The current line has already been erased from the list, as have those before it, so
            // the walk can't turn back onto them, and it ends when no touching line is left.
            for (auto links = Links(line); !links.empty(); links = Links(line)) {
                line = Take(links.front().first);
                // The links still belong to the previous line here: their own end is where the new
                // line is entered, and its other end is the next point.
                plan.push_back(Row(FarEnd(line, links.front().second)));
            }
        }
        return plans;
    }

    // Short lines and copies count because they are objects in the dialog's list too. Take erases
    // a line's copies with it, so those of a used line are not counted.
    int Remaining() const {
        return static_cast<int>(m_lines.size()) + m_short +
               std::accumulate(m_copies.begin(), m_copies.end(), 0);
    }

    /// Each touching pair of ends: the other line's place, and the own end.
    std::vector<std::pair<int, CDPoint>> Links(const Line& line) const {
        std::vector<std::pair<int, CDPoint>> links;
        for (int i = 0; i < std::ssize(m_lines); ++i) {
            // Told apart by address, since a line from the list would otherwise touch itself at
            // both ends.
            if (&m_lines[i] == &line) continue;
            // One other line can give two links, as a near copy does by touching at both ends, and
            // neither of the two can then start a chain. The order of the pairs decides which link
            // of a line comes first.
            for (const auto& [other, own] : {std::pair(0, 0), {1, 1}, {1, 0}, {0, 1}}) {
                if (Touch(m_lines[i][other], line[own])) links.emplace_back(i, line[own]);
            }
        }
        return links;
    }

private:
    // Each axis is measured apart and the limit is included, so a point off by 0.0009 in x and
    // 0.0009 in y touches although it is 0.0013 away.
    static bool Touch(CDPoint a, CDPoint b) {
        return std::fabs(a.x - b.x) <= 0.001 && std::fabs(a.y - b.y) <= 0.001;
    }
    // The bool serves as the index: an entry that touches the first end gives the second, and
    // anything else gives the first.
    static CDPoint FarEnd(const Line& line, CDPoint entry) { return line[Touch(entry, line[0])]; }
    static std::vector<double> Row(CDPoint p) { return {p.x, p.y, 0.0}; }
    // The lower left end, as vectors compare by x first and then by y.
    static auto Key(const Line& line) { return std::min(Row(line[0]), Row(line[1])); }

    Line Take(int i) {
        const Line line = m_lines[i];
        m_lines.erase(m_lines.begin() + i);
        m_copies.erase(m_copies.begin() + i);
        return line;
    }

    // Takes out the line with exactly `links` links whose key is lowest. The comparison is strict,
    // so the earlier line wins a tie.
    std::optional<Line> TakeStart(std::size_t links) {
        int best = -1;
        for (int i = 0; i < std::ssize(m_lines); ++i) {
            // Links must be given the element itself, not a copy, or its address check would fail
            // to leave the line out.
            if (Links(m_lines[i]).size() != links) continue;
            if (best < 0 || Key(m_lines[i]) < Key(m_lines[best])) best = i;
        }
        return best < 0 ? std::nullopt : std::optional(Take(best));
    }

    // Runs in step with m_copies: whatever adds or erases a line does the same there.
    std::vector<Line> m_lines;
    std::vector<int> m_copies;  ///< of each line
    int m_short = 0;
};

TEST(DxfChaining, AgreesWithAPlainSearchOnTanglesOfBranchesLoopsAndNearMisses) {
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        // Nodes 1/32 apart, so that every second one lies on a border of the index's cells.
        const auto coordinate = [&] {
            // Even rounds add nothing; odd rounds add -0.0006, 0 or 0.0006. Two ends at one node
            // may then be 0.0006 apart, which touches, or 0.0012 apart, which doesn't.
            const double jitter = round % 2 * 0.0006 * (static_cast<int>(random() % 3) - 1);
            return (static_cast<int>(random() % 8) - 4) / 32.0 + jitter;
        };
        Reader reader;
        // From 5 lines up to 54 in round 149, on no more than 64 nodes, so the later rounds are
        // crowded with branches.
        std::vector<PlainChaining::Line> lines(5 + round / 3);
        for (auto& line : lines) {
            for (CDPoint& end : line) end = {coordinate(), coordinate()};
            reader.Line(line[0], line[1]);
        }
        PlainChaining plain(lines);
        // Compared exactly, without a tolerance, and in the order of the alignments too.
        ASSERT_EQ(reader.Translate(), plain.Plans()) << "round " << round;
        EXPECT_EQ(reader.dialog.m_listObject.GetCount(), plain.Remaining());
    }
}

TEST(DxfChaining, AnObjectDrawnAgainCountsOnceAndANearCopyMeetsItAsABranch) {
    // With the centre at (0, 100) and a radius of 100, start -90 and sweep 90 run from (0, 0) to
    // (100, 100); start 0 and sweep -90 run over the same arc backwards.
    const auto arc = [](Reader& reader, double start, double sweep) {
        // As a host may draw it, with a sweep that runs back from the start.
        auto drawn = std::make_unique<CObArc>(CVector(0, 100, 0), 100, 0, 0);
        drawn->m_dAngStt = start;
        drawn->m_dAngSweep = sweep;
        reader.drawing.AddObject(std::move(drawn));
    };
    const struct {
        const char* name;
        std::function<void(Reader&)> draw;
        std::vector<Rows> plans;
        // Objects left in the list after the translation, each copy counted by itself.
        int remaining;
    } cases[] = {
        {"a line drawn again the other way",
         [](Reader& r) {
             r.Line({0, 0}, {100, 0});
             r.Line({100, 0}, {200, 50});
             r.Line({200, 50}, {100, 0});
             r.Line({200, 50}, {300, 50});
         },
         {{{0, 0, 0}, {100, 0, 0}, {200, 50, 0}, {300, 50, 0}}},
         0},
        {"an arc drawn again both ways, between lines drawn twice",
         [&](Reader& r) {
             // The arc's tangents meet at (100, 0), which is the row with radius 100; its two ends
             // are rows with radius 0.
             r.Line({-100, 0}, {0, 0});
             arc(r, -90, 90);
             r.Line({-100, 0}, {0, 0});
             arc(r, 0, -90);
             arc(r, -90, 90);
             r.Line({100, 200}, {100, 100});
             r.Line({100, 100}, {100, 200});
         },
         {{{-100, 0, 0}, {0, 0, 0}, {100, 0, 100}, {100, 100, 0}, {100, 200, 0}}},
         0},
        {"a line on its own drawn twice",
         [](Reader& r) {
             r.Line({0, 0}, {10, 0});
             r.Line({10, 0}, {0, 0});
         },
         {{{0, 0, 0}, {10, 0, 0}}},
         0},
        // Where three ends meet, the walk goes on with the first object in the list that touches
        // either end, here back to the branch.
        {"a branch beside a copy",
         [](Reader& r) {
             // Only the line to (300, 0) has a single link, so the walk starts there. From (100,
             // 0) it takes the first line to (0, 0); that line's other end still touches the third
             // line, so (100, 100) comes next.
             r.Line({0, 0}, {100, 0});
             r.Line({100, 0}, {200, 0});
             r.Line({100, 0}, {100, 100});
             r.Line({200, 0}, {300, 0});
             r.Line({300, 0}, {200, 0});
         },
         {{{300, 0, 0}, {200, 0, 0}, {100, 0, 0}, {0, 0, 0}, {100, 100, 0}}},
         0},
        {"a copy that is off by a touch",
         [](Reader& r) {
             // The third line ends near (100, 0) but not exactly on it, so it is no copy of the
             // second. The first and the last line then have two links each, no line has just one,
             // and no chain can start.
             r.Line({0, 0}, {100, 0});
             r.Line({100, 0}, {200, 50});
             r.Line({200, 50}, {100.0005, 0});
             r.Line({200, 50}, {300, 50});
         },
         {},
         4},
    };
    for (const auto& c : cases) {
        Reader reader;
        c.draw(reader);
        const std::vector<Rows> plans = reader.Translate();
        ASSERT_EQ(plans.size(), c.plans.size()) << c.name;
        for (std::size_t i = 0; i < plans.size(); ++i) ExpectRowsNear(plans[i], c.plans[i]);
        EXPECT_EQ(reader.dialog.m_listObject.GetCount(), c.remaining) << c.name;
    }

    // The halves of a circle share their centre, radius and ends, and are no copies.
    Reader reader;
    reader.drawing.Arc(5e5, 7e5, 300, 0, 180);
    reader.drawing.Arc(5e5, 7e5, 300, 180, 180);
    const auto& first = static_cast<const CObArc&>(*reader.drawing.GetObjects()[0]);
    const auto& second = static_cast<const CObArc&>(*reader.drawing.GetObjects()[1]);
    // Exactly equal ends are what this case needs: if ends alone were compared, one half would go
    // as a copy and the other would come out as an alignment. As two objects they form a loop,
    // which has no start.
    ASSERT_EQ(first.GetXyStt(), second.GetXyEnd());
    ASSERT_EQ(first.GetXyEnd(), second.GetXyStt());
    EXPECT_THAT(reader.Translate(), testing::IsEmpty());
    EXPECT_EQ(reader.dialog.m_listObject.GetCount(), 2);
}

/// The plans of objects drawn in every order.
std::vector<std::vector<Rows>> PlansInEveryOrder(
    const std::vector<std::function<void(Reader&)>>& objects) {
    std::vector<int> order(objects.size());
    // next_permutation reaches every order only when it begins with the sorted one; it reports
    // `found` as false when it wraps round.
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::vector<Rows>> all;
    do {
        Reader reader;
        for (const int i : order) objects[i](reader);
        all.push_back(reader.Translate());
    } while (std::ranges::next_permutation(order).found);
    return all;
}

TEST(DxfChaining, ObjectsShorterThanTheTouchArePassedOverInEveryOrder) {
    using Line = PlainChaining::Line;
    const std::vector<Line> road = {
        Line{{{0, 0}, {100, 0}}}, {{{100, 0}, {200, 50}}}, {{{200, 50}, {300, 50}}}};
    const Rows plan{{0, 0, 0}, {100, 0, 0}, {200, 50, 0}, {300, 50, 0}};
    // If it were joined in, such a piece would add a third end at (100, 0) and make a branch. The
    // second entry goes to the limit of 0.001 in y, and the third has two short pieces in a row.
    const std::vector<std::vector<Line>> shorts = {
        {Line{{{100, 0}, {100, 0}}}},
        {Line{{{100, 0}, {100.0009, -0.001}}}},
        {Line{{{100, 0}, {100.0006, 0.0004}}}, {{{100.0006, 0.0004}, {100.0001, 0.0009}}}},
    };
    for (const std::vector<Line>& extra : shorts) {
        std::vector<Line> lines = road;
        lines.insert(lines.end(), extra.begin(), extra.end());
        std::vector<std::function<void(Reader&)>> objects;
        for (const Line& line : lines) {
            objects.emplace_back([line](Reader& r) { r.Line(line[0], line[1]); });
        }
        // Four objects give 24 orders, five give 120.
        for (const std::vector<Rows>& plans : PlansInEveryOrder(objects)) {
            ASSERT_EQ(plans, PlainChaining(lines).Plans());
            ASSERT_EQ(plans, std::vector<Rows>{plan});
        }
    }
    // A short arc too, and one just longer than the touch is an object of its own.
    Reader reader;
    reader.Line({0, 0}, {100, 0});
    // At radius 1 the sweep in radians is also the length: 0.001 counts as short and stays in the
    // list, while 0.0011 gives the second alignment.
    reader.drawing.Arc(100, 1, 1, 270, ToDegree(0.001));
    reader.drawing.Arc(500, 1, 1, 270, ToDegree(0.0011));
    const std::vector<Rows> plans = reader.Translate();
    ASSERT_EQ(plans.size(), 2U);
    EXPECT_EQ(plans[0], (Rows{{0, 0, 0}, {100, 0, 0}}));
    EXPECT_EQ(reader.dialog.m_listObject.GetCount(), 1);
}

/// A line, an arc tangent to it from (0, 0) on whose end angle is written with six decimals, and a
/// line that goes on from the arc's point at `angleOff` from that end, moved by `miss` in x and
/// in -y. In mm.
std::vector<std::function<void(Reader&)>> RoundedArcChain(double radius, double angleOff,
                                                          double miss = 0.0,
                                                          double written = 300.123456) {
    // The arc gets the written angle, but the next line starts from the drawn one. At a radius of
    // 300000, 0.4999e-6 degrees put the two about 0.0026 apart, more than the plain touch of
    // 0.001.
    const double drawn = ToRadian(written + angleOff);
    const CDPoint centre(0, radius);
    const CDPoint end = centre + radius * CDPoint(std::cos(drawn), std::sin(drawn));
    // The unit tangent at the drawn angle, pointing the way the angle grows, so the line carries
    // on in the arc's direction.
    const CDPoint onward(-std::sin(drawn), std::cos(drawn));
    const CDPoint start = end + CDPoint(miss, -miss);
    // The locals are captured by value because the functions outlive this call.
    return {
        [](Reader& r) {
            r.Line({-100000, 0}, {0, 0});
        },
        [=](Reader& r) { r.drawing.Arc(centre.x, centre.y, radius, 270.0, written - 270.0); },
        [=](Reader& r) { r.Line(start, start + 100000.0 * onward); },
    };
}

TEST(DxfChaining, AnArcEndTouchesWithinWhatItsWrittenAngleHolds) {
    // Drawn at an angle that the written one is as far from as six decimals allow.
    const auto exact = RoundedArcChain(300000, 0.4999e-6);
    // A drawing at six decimals whose arc missed both its neighbours.
    const std::vector<std::function<void(Reader&)>> written = {
        [](Reader& r) {
            r.Line({-100000, 0}, {0, 0});
        },
        [](Reader& r) { r.drawing.Arc(0, 300000, 300000, 270.0, 300.123456 - 270.0); },
        [](Reader& r) {
            r.Line({150559.4642049413, 40516.18983389155}, {237054.0675936441, 90702.67790220531});
        },
    };
    for (const auto& objects : {exact, written}) {
        for (const std::vector<Rows>& plans : PlansInEveryOrder(objects)) {
            ASSERT_EQ(plans.size(), 1U);
            // The free end of the first line is the lowest left one, so the chain starts there
            // whatever the order.
            EXPECT_EQ(plans[0].front(), (std::vector<double>{-100000, 0, 0}));
        }
    }
    for (const double radius : {600000.0, 1e6, 3e6}) {
        for (const double off : {0.4999e-6, -0.4999e-6}) {
            for (const std::vector<Rows>& plans : PlansInEveryOrder(RoundedArcChain(radius, off))) {
                EXPECT_EQ(plans.size(), 1U) << radius << " " << off;
            }
        }
        // Beside the written end, the touch and half a unit of the sixth decimal.
        const double reach = 0.001 + radius * ToRadian(0.5e-6);
        // At a radius of 1e6 the reach is about 0.0097: a miss of 0.0088 still gives one
        // alignment, while 0.0107 leaves the last line as a second one.
        for (const auto& [miss, alignments] : {std::pair(0.9 * reach, 1U),
                                               {-0.9 * reach, 1U},
                                               {1.1 * reach, 2U},
                                               {-1.1 * reach, 2U}}) {
            for (const std::vector<Rows>& plans :
                 PlansInEveryOrder(RoundedArcChain(radius, 0.0, miss))) {
                EXPECT_EQ(plans.size(), alignments) << radius << " " << miss;
            }
        }
    }
    // Two decimals leave 870 mm at a radius of 10 km, more than the index's cells.
    const double coarse = 0.001 + 1e7 * ToRadian(0.005);
    // 0.004999 degrees move the end by about 872 mm. The two misses, about 785 and 960 mm, lie on
    // either side of the limit.
    for (const auto& [off, miss, alignments] : {std::tuple(0.004999, 0.0, 1U),
                                                {-0.004999, 0.0, 1U},
                                                {0.0, 0.9 * coarse, 1U},
                                                {0.0, 1.1 * coarse, 2U}}) {
        for (const auto& plans : PlansInEveryOrder(RoundedArcChain(1e7, off, miss, 300.12))) {
            EXPECT_EQ(plans.size(), alignments) << off << " " << miss;
        }
    }
    // Whole degrees are taken as exact: no more than the touch.
    Reader whole;
    whole.Line({-100, 0}, {0, 0});
    whole.drawing.Arc(0, 3e6, 3e6, 270, 30);
    const CDPoint end =
        CDPoint(0, 3e6) + 3e6 * CDPoint(std::cos(ToRadian(300.0)), std::sin(ToRadian(300.0)));
    // If the whole angle were given the room of a rounded one, this gap of 0.0011 would be bridged
    // and one alignment would come out.
    whole.Line(end + CDPoint(0.0011, 0), end + CDPoint(100, 100));
    EXPECT_EQ(whole.Translate().size(), 2U);
}

/// The largest distance between the built alignment and the chain, station by station.
double Deviation(CLineInfo& line, const test::TangentChain& chain) {
    CString problems;
    line.SetValidLineInuptData(TRUE);
    line.SetDataIpLineOne(problems);
    EXPECT_EQ(problems, "");
    // The alignment may run against the chain. Its stations are then matched with the chain's
    // counted from the far end.
    const bool isForward = (line.m_xyBp - chain.Start()).GetLength() < 1.0;
    // A difference in length counts as a deviation too, so an alignment that follows the chain but
    // stops short is noticed.
    double worst = std::fabs(line.GetStationEpLine() - chain.Length());
    for (int i = 0; i <= 500; ++i) {
        const double station = chain.Length() * i / 500.0;
        const CDPoint drawn = chain.At(isForward ? station : chain.Length() - station);
        const double distance = (line.GetXyLineDis(station, 0.0) - drawn).GetLength();
        if (!(distance <= worst)) worst = distance;
    }
    return worst;
}

TEST(DxfChaining, AShuffledTangentChainGivesAnAlignmentOnItsEntities) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        test::TangentChain chain = test::RandomChain({235e6, 412e6}, 15, random);
        std::ranges::shuffle(chain.Objects(), random);
        Reader reader;
        // The two flags go through their four combinations, each in ten of the rounds.
        reader.dialog.m_bReverse = round % 2;
        reader.dialog.m_bRemoveCurveEnds = round / 2 % 2;
        for (auto& object : chain.Objects()) reader.drawing.AddObject(std::move(object));
        ASSERT_EQ(reader.Translate().size(), 1U);
        EXPECT_LT(Deviation(*reader.set.GetLine(1), chain), 0.01) << "round " << round;
    }
}

TEST(DxfChaining, AnArcOnItsOwnHasACurveForEachQuarterTurnAndAClosingPoint) {
    Reader reader;
    reader.drawing.Arc(0, 0, 100, 0, 180);
    reader.dialog.m_bRemoveCurveEnds = TRUE;
    // The half turn is split at (0, 100), and the tangents of the two quarters meet at (100, 100)
    // and (-100, 100). The far end comes twice, even with the curve ends removed.
    ExpectRowsNear(reader.Translate().at(0),
                   {{100, 0, 0}, {100, 100, 100}, {-100, 100, 100}, {-100, 0, 0}, {-100, 0, 0}});

    // The same arc as a chain: from (100, 0), heading 90 degrees, it turns 180 degrees at radius
    // 100.
    test::TangentChain arc({100, 0}, 90.0);
    arc.AddArc(100, 180);
    EXPECT_LT(Deviation(*reader.set.GetLine(1), arc), 0.01);
}

TEST(DxfChaining, RoundingAddsNoPieceToWholeQuarterTurns) {
    Reader reader;
    // InsertObject writes its records from `count` on and advances it, so from zero it ends as the
    // number written. The last argument is the end where the arc is entered; entered at its end,
    // the arc runs backwards and the last record must lie on its start.
    const auto records = [&](double start, double sweep, bool isForward) {
        const CObArc arc(CVector(5e5, 7e5, 0), 300, start, sweep);
        long count = 0;
        reader.dialog.InsertObject(&reader.set, &arc, count,
                                   isForward ? arc.GetXyStt() : arc.GetXyEnd());
        EXPECT_EQ(reader.set.m_pIPRecord[count - 1].m_xyIp,
                  isForward ? arc.GetXyEnd() : arc.GetXyStt());
        return count;
    };
    for (const bool isForward : {true, false}) {
        for (int start = 0; start < 360; ++start) {
            for (const int quarters : {1, 2, 3}) {
                // One record for each quarter turn and one for the far end. A sweep that rounding
                // puts just above a whole quarter must not add another.
                ASSERT_EQ(records(start, 90.0 * quarters, isForward), quarters + 1) << start;
            }
        }
        // The sweep here is 90.000001 degrees, and its excess gets no curve. The 90.001 degrees
        // below have enough over for a second one.
        EXPECT_EQ(records(33.123456, 123.123457 - 33.123456, isForward), 2);
        EXPECT_EQ(records(10.0, 90.001, isForward), 3);
    }
    // There is no quarter turn to absorb this sweep, so it keeps its curve, followed by the far
    // end.
    EXPECT_EQ(records(10.0, 1e-6, true), 2) << "an arc that is all remainder";
}

TEST(DxfChaining, OnlyLinesAndArcsWithFiniteEndsGiveAlignments) {
    Reader reader;
    reader.drawing.TextOut(0, 0, "text");
    reader.drawing.Point3d(5, 5, 0, kCurrentGroup, 1.0);
    reader.Line({NAN, 0}, {1, 1});
    reader.Line({1, 1}, {INFINITY, 2});
    // Huge but finite: even the square of 1e150, 1e300, fits in a double, so this line is kept.
    reader.Line({-1e150, 1e150}, {1, 1});
    EXPECT_EQ(reader.Translate(), (std::vector<Rows>{{{-1e150, 1e150, 0}, {1, 1, 0}}}));
}

TEST(DxfChaining, AChainWithTooManyIpsIsRefusedAndTheOthersAreKept) {
    ScriptedBackend ui;
    Reader reader;
    // In a column of 202 lines there are 203 points, 201 of them between the two ends and so one
    // IP too many; 201 lines give just the 200 allowed. The x of a column tells it apart in the
    // message.
    for (const int lines : {202, 201}) {
        for (int i = 0; i < lines; ++i)
            reader.Line({-1.0 * lines, 1.0 * i}, {-1.0 * lines, i + 1.0});
    }
    // This one has 301 IPs before its curve ends are removed.
    test::TangentChain winding({0, 0}, 0.0);
    for (int i = 0; i <= 200; ++i) {
        // Lines and arcs alternate, and the arcs turn 30 degrees one way and then the other.
        i % 2 == 0 ? winding.AddLine(10, false) : winding.AddArc(10, i % 4 == 1 ? 30 : -30);
    }
    for (auto& object : winding.Objects()) reader.drawing.AddObject(std::move(object));
    reader.dialog.m_bRemoveCurveEnds = TRUE;

    ASSERT_EQ(reader.Translate().size(), 2U);
    // The refused column leaves no gap, so the one at x = -201 gets index 1. The winding chain
    // keeps one IP for each of its 100 arcs: the limit applies to what is left once the curve ends
    // are gone.
    EXPECT_EQ(reader.set.GetLine(1)->GetQtyIp(), 200);
    EXPECT_EQ(reader.set.GetLine(2)->GetQtyIp(), 100);
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_THAT(ToUtf8(ui.Messages()[0].text), testing::ContainsRegex("-202.000.*IP.*201.*200"));

    // With the count already at 200, not even a line's records are accepted.
    long full = 200;
    EXPECT_THROW(reader.dialog.InsertObject(&reader.set, reader.drawing.GetLastObject(), full, {}),
                 CInvalidArgException);
    // Three records, a curve for each quarter and the far end, don't fit from record 198 on.
    const CObArc arc(CVector(), 100, 0, 135);
    long from = 198;
    try {
        reader.dialog.InsertObject(&reader.set, &arc, from, arc.GetXyStt());
        ADD_FAILURE() << "no refusal";
    } catch (const CInvalidArgException& refusal) {
        EXPECT_EQ(refusal.what(),
                  ToUtf8("IP 레코드 198~200: IP 개수(201)가 최대 개수(200)를 초과하여 불러올 수 "
                         "없습니다."_kr));
    }
    // A refusal leaves the caller's count as it was, though records 198 and 199 were still within
    // the limit.
    EXPECT_EQ(from, 198);
}

TEST(DxfChaining, ADrawingWhoseNumbersOverflowInMillimetresAddsNoAlignment) {
    const struct {
        int unit;
        std::function<void(Reader&)> draw;
    } cases[] = {
        {CReadLineOnDxfDlg::kMetres,
         [](Reader& r) {
             r.Line({-1e308, 0}, {1e308, 0});
         }},
        {CReadLineOnDxfDlg::kMillimetres,
         [](Reader& r) {
             // Both ends fit in a double, but their distance of 2e308 is above its largest value,
             // about 1.8e308.
             r.Line({-1e308, 0}, {1e308, 0});
         }},
        // Its length, as an alignment works it out, overflows.
        {CReadLineOnDxfDlg::kMillimetres,
         [](Reader& r) {
             // The distance of 2e300 fits, but its square doesn't.
             r.Line({-1e300, 0}, {1e300, 0});
         }},
        {CReadLineOnDxfDlg::kMetres,
         [](Reader& r) {
             // 1e306 m would be 1e309 mm, more than a double holds, however short the line is.
             r.Line({1e306, 0}, {1e306, 1});
         }},
        {CReadLineOnDxfDlg::kMetres, [](Reader& r) { r.drawing.Arc(0, 0, 1e306, 0, 90); }},
        {CReadLineOnDxfDlg::kMetres,
         [](Reader& r) {
             r.Line({0, 0}, {1e306, 0});
             r.drawing.Arc(1e306, 1e5, 1e5, 270, 90);
         }},
    };
    for (const auto& [unit, draw] : cases) {
        ScriptedBackend ui;
        Reader reader;
        reader.dialog.m_nUnit = unit;
        // An ordinary line beside the overflowing one. It gives no alignment either: here the
        // whole drawing is turned down, while a chain with too many IPs is left out alone.
        reader.Line({0, 10}, {100, 10});
        draw(reader);
        EXPECT_THAT(reader.Translate(), IsEmpty());
        EXPECT_EQ(reader.set.GetLinesu(), 1);
        ASSERT_EQ(ui.Messages().size(), 1U);
        EXPECT_THAT(ToUtf8(ui.Messages()[0].text), testing::HasSubstr("mm로 바꾼"));
    }
    ScriptedBackend ui;
    Reader reader;
    reader.dialog.m_nUnit = CReadLineOnDxfDlg::kMetres;
    // In mm the length is 2e153 and its square 4e306, which still fits.
    reader.Line({-1e150, 0}, {1e150, 0});
    EXPECT_EQ(reader.Translate(), (std::vector<Rows>{{{-1e153, 0, 0}, {1e153, 0, 0}}}));
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST(DxfChaining, SingleStepsWalkTheList) {
    Reader reader;
    reader.Line({100.0005, 0}, {100, 50});
    reader.Line({0, 0}, {100, 0});
    reader.Line({100, 90}, {100, 50});
    reader.Line({500, 0}, {600, 0});
    reader.List();
    const std::vector<CDrawObject*> lines = reader.drawing.GetObjects();
    CReadLineOnDxfDlg& dialog = reader.dialog;

    CDPoint link;
    // Both ends are met, the first by an end 0.0005 away. `link` comes back as the end that meets
    // lines[2], the later of the two neighbours in the list.
    EXPECT_EQ(dialog.GetCountLinkPoint(lines[0], link), 2);
    EXPECT_EQ(link, CDPoint(100, 50));
    EXPECT_FALSE(dialog.IsFirstItem(lines[0], link) || dialog.IsOnlyOneItem(lines[0], link));
    EXPECT_TRUE(dialog.IsFirstItem(lines[2], link) && dialog.IsOnlyOneItem(lines[3], link));
    EXPECT_TRUE(dialog.CompareByLowerLeft(lines[1], lines[0]));
    // With x compared before y, the lower left end of both lines is (100, 50), so neither comes
    // before the other.
    EXPECT_FALSE(dialog.CompareByLowerLeft(lines[0], lines[2]));

    // The first call takes the only unlinked line out of the list, so the second finds none.
    EXPECT_EQ(dialog.GetItemOfOneLine(), lines[3]);
    EXPECT_EQ(dialog.GetItemOfOneLine(), nullptr);
    // Both lines[1] and lines[2] could start the chain; the one further to the lower left is
    // taken, and `link` is the end where it goes on.
    EXPECT_EQ(dialog.GetFirstItem(link), lines[1]);
    EXPECT_EQ(link, CDPoint(100, 0));
    // This only looks: GetNextItem still finds the same line in the list afterwards.
    EXPECT_EQ(dialog.GeLinkObject(lines[1], link), lines[0]);
    EXPECT_EQ(dialog.GetNextItem(lines[1], link), lines[0]);
    EXPECT_EQ(dialog.GetNextItem(lines[0], link), lines[2]);
    // With nothing left to follow, `link` keeps the value from the step before.
    EXPECT_EQ(dialog.GetNextItem(lines[2], link), nullptr);
    EXPECT_EQ(link, CDPoint(100, 50));
    EXPECT_TRUE(dialog.m_listObject.IsEmpty());
}

}  // namespace
}  // namespace kavrel
