/*
 * Runs queries, reports and drawings of one shared alignment on six threads at once and compares
 * each result with that of the same job done alone. Query, Report and Draw take the alignment by
 * const reference and turn what they get into one string, so that results compare as plain bytes.
 * A latch holds the threads until all have arrived. The single-threaded runs start only when every
 * thread is done, so they overlap with nothing.
 */
#include <future>
#include <latch>

#include <gtest/gtest.h>

#include "support/alignments.h"
#include "support/drawings.h"
#include "support/files.h"
#include "support/profiles.h"

namespace kavrel {
namespace {

constexpr double kLane = 3500.0;
constexpr CDPoint kSkew{0.6, 0.8};

// The points are placed by the line's own first and last stations, so the vertical points and the
// slopes span it from end to end.
CLineInfo WholeDesign() {
    CLineInfo line = test::EveryKind();
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    test::SetVips(line, {{bp, 50000, 0}, {bp + 2e6, 80000, 200000}, {ep, 40000, 0}});
    test::SetSlopes(line.m_LSlop, {{bp, -0.02}, {bp + 1e6, 0.04}, {ep, -0.02}});
    test::SetSlopes(line.m_RSlop, {{bp, -0.02}, {ep, -0.04}});
    return line;
}

std::string Query(const CLineInfo& line) {
    test::Bytes answers;
    for (double station = line.m_dStaBp; station < line.GetStationEpLine(); station += 70000) {
        const CVector xyz = line.GetXyzLineByPyungubae(station, kLane);
        // The outputs start at zero in each round, so that a query that leaves one alone still
        // adds a defined value to the answers.
        double foot = 0.0;
        double crossing = 0.0;
        double onArc = 0.0;
        line.GetStationMatchVerticalByXy(xyz, foot);
        line.GetStationMatchByXyAndAngle(xyz, kSkew, crossing, -kLane);
        line.GetStationMatchArc(xyz, 30000, {1, 0}, {-1, 0}, onArc, 0.0);
        answers.F64({xyz.x, xyz.y, xyz.z, foot, crossing, onArc, line.GetCantHeight(station),
                     line.GetStationByDisLength(station, 90000, kLane),
                     line.GetStationByScInLine(station, kLane, kSkew, 0.0),
                     line.GetStationBySegment(station, 40000, kLane)});
    }
    return answers.Get();
}

std::string Report(const CLineInfo& line) {
    CStringArray report;
    line.WriteLinePlane(&report, TRUE);
    line.WriteJongDan(&report, TRUE);
    line.WritePyungubae(&report, TRUE);
    std::string text;
    for (const CString& entry : report) {
        // A footer tells the time, which may move on between two reports.
        if (!entry.View().starts_with("\r\n\r\n// ")) text += ToUtf8(entry);
    }
    return text;
}

std::string Draw(const CLineInfo& line) {
    CSketra drawing;
    line.DrawLineOne(&drawing, 0.0, 1, 0.0, TRUE, TRUE, TRUE);
    line.DrawHoriAlign(&drawing, 0.0, 0.0, kLane, 5000.0);
    line.DrawCoordinate(&drawing, 500000.0);
    line.DrawPlane(&drawing, kLane, 1, nullptr, nullptr);
    line.DrawJongDan(&drawing, 0.0, 0.0);
    line.DrawPyungubaeDefault(&drawing, TRUE, 1e6);
    return test::BytesOf(drawing);
}

TEST(Threads, QueryReportAndDrawOneAlignmentAsASingleThreadDoes) {
    const CLineInfo line = WholeDesign();
    constexpr int kThreadsPerJob = 2;
    constexpr std::array kJobs = {Query, Report, Draw};

    // The threads come first, so that they also meet in whatever is set up on first use.
    std::latch start(kThreadsPerJob * kJobs.size());
    std::vector<std::future<std::string>> results;
    for (std::size_t i = 0; i < kThreadsPerJob * kJobs.size(); ++i) {
        // A deferred job would start only when waited for and then hang at the latch, hence
        // std::launch::async. The job is copied, since i moves on, while the latch and the line
        // are shared by reference.
        results.push_back(std::async(std::launch::async, [&, job = kJobs[i % kJobs.size()]] {
            start.arrive_and_wait();
            return job(line);
        }));
    }
    for (const auto& result : results) result.wait();

    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::string alone = kJobs[i % kJobs.size()](line);
        // Two empty results would be equal as well, so a result must also have a real length.
        EXPECT_GT(alone.size(), 1000U);
        EXPECT_TRUE(results[i].get() == alone) << "thread " << i;
    }
}

}  // namespace
}  // namespace kavrel
