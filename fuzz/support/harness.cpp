#include "fuzz/support/harness.h"

#include <cstdio>
#include <cstdlib>

#include "kavrel/alignment/station_walk.h"
#include "kavrel/drawiface/entity/shapes.h"

namespace kavrel::fuzz {
namespace {

/// No drawing has more shapes for one step of a walk or one row of its input. A bridge, for one,
/// is ten copies of its grade line.
constexpr std::size_t kShapesPerStep = 40;

struct ShapeCounter : ShapeSink {
    void Line(const CVector&, const CVector&) override { ++count; }
    void Arc(const ArcShape&) override { ++count; }
    void Face(std::span<const CVector>, std::span<const Rgb>) override { ++count; }
    void Text(const CVector&, const CString&, const TEXTSTYLE&) override { ++count; }
    void Dot(const CVector&, double) override { ++count; }

    std::size_t count = 0;
};

/// A bad index or format raises the same class, and is a fault.
bool RefusesSize(const CInvalidArgException& error) {
    const std::string_view text = error.what();
    return text.find("more than") != text.npos || text.find("too large") != text.npos;
}

}  // namespace

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", what);
    std::abort();
}

std::string_view NextFile(std::string_view& input) {
    const std::string_view file = input.substr(0, input.find('\0'));
    input.remove_prefix(std::min(file.size() + 1, input.size()));
    return file;
}

CString ScratchPath(const std::string& name) {
    static const test::TemporaryFolder folder;
    return folder.Path(name);
}

CString ScratchFile(const std::string& name, std::string_view bytes) {
    const CString path = ScratchPath(name);
    std::remove(ToSystemPath(path).c_str());  // a new file is much faster than an emptied one
    CFile(path, CFile::modeCreate | CFile::modeWrite).Write(bytes.data(), bytes.size());
    return path;
}

void Output::Of(std::size_t inputRows, const std::function<void(Output&)>& call) {
    Output output;
    try {
        call(output);
    } catch (const CInvalidArgException& error) {
        if (!RefusesSize(error)) throw;
    }
    const std::size_t steps = kMaxWalkSteps + inputRows;
    Require(std::cmp_less_equal(output.report.GetSize(), 2 * kMaxWalkSteps + 20 * inputRows),
            "a report keeps to the limit of a walk");
    Require(CountShapes(output.drawing) <= kShapesPerStep * steps,
            "a drawing keeps to the limit of a walk");
}

std::size_t CountShapes(const CSketra& drawing) {
    ShapeCounter counter;
    for (const CDrawObject* entity : drawing.GetObjects()) entity->Trace(counter);
    return counter.count;
}

}  // namespace kavrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kavrel::fuzz::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
