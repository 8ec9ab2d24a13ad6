/*
 * Generates a DXF file of 200,000 entities, then times CSketra::DxfIn on it and, as the yardstick,
 * a bare std::getline loop over the same file. SurveyWriter builds the text in memory, and
 * SurveyFile stores it on its first call, which both benchmarks make before their timed loops. The
 * target allows the reader five times the time of the line loop.
 */
#include <fstream>
#include <optional>
#include <random>

#include <benchmark/benchmark.h>

#include "kavrel/drawiface/drawing/sketra.h"

#include "support/files.h"
#include "target.h"

namespace kavrel::bench {
namespace {

constexpr int kEntities = 200'000;

/// A survey as a CAD program writes it: six kinds in turn, at map coordinates with all their
/// digits, on 20 layers.
class SurveyWriter {
public:
    CString Write() {
        m_text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        for (int i = 0; i < kEntities; ++i) AddEntity(i);
        return m_text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    }

private:
    void Add(int code, const CString& value) { m_text += Formatted("%3d\r\n%s\r\n", code, value); }

    void AddReal(int code, double low, double high) {
        Add(code, Formatted("%.16g", std::uniform_real_distribution(low, high)(m_random)));
    }

    void AddPoint(int code, bool withHeight = true) {
        AddReal(code, 200'000, 210'000);
        AddReal(code + 10, 450'000, 460'000);
        if (withHeight) AddReal(code + 20, 0, 500);
    }

    void AddEntity(int i) {
        constexpr const char* kTypes[] = {"LINE", "ARC", "CIRCLE", "POINT", "TEXT", "LWPOLYLINE"};
        // Parallel to kTypes, since both are indexed by i % 6; ARC and CIRCLE share one entry
        // value.
        constexpr const char* kClasses[] = {"Line",  "Circle", "Circle",
                                            "Point", "Text",   "Polyline"};
        const CString type = kTypes[i % 6];
        Add(0, type);
        Add(5, Formatted("%d", 1000 + i));
        Add(330, "1F");
        Add(100, "AcDbEntity");
        Add(8, Formatted("지형_%d"_kr, i % 20));
        Add(100, Formatted("AcDb%s", kClasses[i % 6]));
        if (type == "LWPOLYLINE") {
            // The count must agree with the six points written below. The height is given once,
            // under code 38, so the points carry none.
            Add(90, "        6");
            AddReal(38, 0, 500);
            for (int k = 0; k < 6; ++k) AddPoint(10, false);
            return;
        }
        AddPoint(10);
        if (type == "LINE") AddPoint(11);
        if (type == "ARC" || type == "CIRCLE" || type == "TEXT") AddReal(40, 1, 300);
        if (type == "ARC" || type == "TEXT") AddReal(50, 0, 360);
        if (type == "ARC") AddReal(51, 0, 360);
        if (type == "TEXT") Add(1, Formatted("측점 No.%d"_kr, i));
    }

    std::mt19937 m_random{1};
    CString m_text;
};

const CString& SurveyFile() {
    // Both statics are initialised once, so the two benchmarks read the same file, and the folder
    // lasts until the program exits.
    static const test::TemporaryFolder folder;
    static const CString path = folder.Write("survey.dxf", SurveyWriter().Write().View());
    return path;
}

void DxfIn(benchmark::State& state) {
    const CString& path = SurveyFile();
    std::optional<CSketra> drawing;
    for (auto _ : state) {
        state.PauseTiming();
        // Replacing the drawing also destroys the one before, with all its entities; the pause
        // keeps that out of the time.
        drawing.emplace();
        state.ResumeTiming();
        drawing->DxfIn(path, nullptr);
    }
    // The drawing is declared outside the loop so that the result of the last iteration can still
    // be counted here.
    if (drawing->GetObjectMap()->GetCount() != kEntities)
        state.SkipWithError("entities are missing");
}
BENCHMARK(DxfIn)->Unit(benchmark::kMillisecond);

void DxfGetline(benchmark::State& state) {
    const std::string path = ToSystemPath(SurveyFile());
    for (auto _ : state) {
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(DxfGetline)->Unit(benchmark::kMillisecond);

const bool kTargets = AddTargets({
    {"DxfIn of 200,000 entities / std::getline of its lines", "DxfIn", "DxfGetline", 5.0},
});

}  // namespace
}  // namespace kavrel::bench
