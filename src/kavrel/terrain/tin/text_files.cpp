#include <algorithm>
#include <charconv>
#include <ctime>
#include <random>
#include <vector>

#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/file.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/terrain/tin/internal/tin_index.h"
#include "kavrel/terrain/tin/sim_com.h"
#include "kavrel/utility/rounding.h"

// A triangulation file has up to four sections, between lines that hold "@":
//
//     left top right bottom      the frame
//     id x y z                   the points
//     id p1 p2 p3 mx my r        the triangles
//     id r1 r2 r3                their neighbours; read, but never written

namespace kavrel {
namespace {

constexpr char kSectionMark = '@';
constexpr int kCircleDecimals = 4;
constexpr std::size_t kFrameCorners = 4;

/// Writes each number with the fewest digits that read back exactly.
class TextWriter {
public:
    void Line(auto... numbers) {
        (Word(numbers), ...);
        m_text.back() = '\n';
    }
    void NextSection() { m_text += {kSectionMark, '\n'}; }

    bool WriteTo(const std::string& path) const {
        try {
            WriteWholeFile(CString(path), m_text);
            return true;
        } catch (const CFileException&) {
            return false;
        }
    }

private:
    void Word(int number) { m_text += std::to_string(number) + ' '; }
    void Word(double number) {
        char digits[32];
        const auto written =
            std::to_chars(digits, std::end(digits), number, std::chars_format::general);
        m_text.append(digits, written.ptr) += ' ';
    }

    std::string m_text;
};

/// Reads numbers between any white space.
class TextReader {
public:
    /// Fails for a file that can't be read or is no text, which is found before much is read.
    bool Open(const std::string& path) {
        try {
            m_text = ReadTextFile(CString(path));
        } catch (const CFileException&) {
            return false;
        } catch (const CNotTextException&) {
            return false;
        }
        m_rest = m_text;
        Skip(0);
        return true;
    }

    bool AtEnd() const { return m_rest.empty(); }

    bool SkipSectionMark() {
        if (!m_rest.starts_with(kSectionMark)) return false;
        Skip(1);
        return true;
    }

    /// Stops at the first word that is no number of its type.
    bool Read(auto&... numbers) { return (Word(numbers) && ...); }

private:
    static constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

    bool Word(auto& number) {
        const std::string_view word = m_rest.substr(0, m_rest.find_first_of(kWhiteSpace));
        const char* end = word.data() + word.size();
        const auto read = std::from_chars(word.data() + word.starts_with('+'), end, number);
        if (read.ec != std::errc() || read.ptr != end) return false;
        Skip(word.size());
        return true;
    }

    /// Skips the white space behind them too.
    void Skip(std::size_t bytes) {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kWhiteSpace, bytes), m_rest.size()));
    }

    std::string m_text;
    std::string_view m_rest;
};

double RoundedForFile(double value) {
    RoundOff(value, kCircleDecimals);
    return value;
}

bool ReadFrame(TextReader& in, SimCom& tin) {
    return in.Read(tin.m_dFrameLeft, tin.m_dFrameTop, tin.m_dFrameRight, tin.m_dFrameBottom);
}

bool ReadPoint(TextReader& in, SimCom& tin) {
    int id = 0;
    CVector p;
    if (!in.Read(id, p.x, p.y, p.z) || !IsFinite(p)) return false;
    if (tin.m_mapPoint.empty()) {
        tin.m_dMinX = tin.m_dMaxX = p.x;
        tin.m_dMinY = tin.m_dMaxY = p.y;
        tin.m_dMinZ = tin.m_dMaxZ = p.z;
    }
    internal::WidenBounds(tin, p);
    tin.m_dMinZ = std::min(tin.m_dMinZ, p.z);
    tin.m_dMaxZ = std::max(tin.m_dMaxZ, p.z);
    tin.m_mapPoint.try_emplace(tin.m_mapPoint.end(), id, id, p.x, p.y, p.z);
    return true;
}

bool ReadTriangle(TextReader& in, SimCom& tin) {
    simplex2 read;
    if (!in.Read(read.m_nID, read.m_nP1, read.m_nP2, read.m_nP3, read.m_dMx, read.m_dMy,
                 read.m_dRadius) ||
        !internal::CornersOf(tin, read)) {
        return false;
    }
    simplex2& triangle =
        tin.m_mapTriangle.try_emplace(tin.m_mapTriangle.end(), read.m_nID, read)->second;
    triangle.setM(read.m_dMx, read.m_dMy);
    triangle.setRadius(read.m_dRadius);
    return true;
}

bool ReadNeighbours(TextReader& in, SimCom& tin) {
    int id = 0;
    std::array<int, 3> r{};
    if (!in.Read(id, r[0], r[1], r[2]) || !tin.m_mapTriangle.contains(id)) return false;
    tin.m_mapTriangle[id].setAllRel(r[0], r[1], r[2]);
    return std::ranges::all_of(r, [&](int n) { return n == 0 || tin.m_mapTriangle.contains(n); });
}

bool ReadSections(TextReader& in, SimCom& tin) {
    constexpr std::array kSections = {ReadFrame, ReadPoint, ReadTriangle, ReadNeighbours};
    for (std::size_t section = 0; !in.AtEnd();) {
        if (in.SkipSectionMark()) {
            ++section;
        } else if (section >= kSections.size() || !kSections[section](in, tin)) {
            return false;
        }
    }
    return true;
}

/// Whether Open would read the TIN back: its points are finite, and its triangles' points are
/// there.
bool CanBeRead(const SimCom& tin) {
    const auto isFinite = [](const auto& entry) {
        return IsFinite(internal::PositionOf(entry.second));
    };
    const auto hasCorners = [&](const auto& entry) {
        return std::ranges::all_of(internal::PointIds(entry.second),
                                   [&](int id) { return tin.m_mapPoint.contains(id); });
    };
    return std::ranges::all_of(tin.m_mapPoint, isFinite) &&
           std::ranges::all_of(tin.m_mapTriangle, hasCorners);
}

}  // namespace

bool SimCom::Save(const std::string& path) const {
    if (!CanBeRead(*this)) return false;
    TextWriter out;
    out.Line(m_dFrameLeft, m_dFrameTop, m_dFrameRight, m_dFrameBottom);
    out.NextSection();
    for (const auto& [id, p] : m_mapPoint) out.Line(id, p.m_dX, p.m_dY, p.m_dZ);
    out.NextSection();
    for (const auto& [id, t] : m_mapTriangle) {
        out.Line(id, t.m_nP1, t.m_nP2, t.m_nP3, RoundedForFile(t.m_dMx), RoundedForFile(t.m_dMy),
                 RoundedForFile(t.m_dRadius));
    }
    return out.WriteTo(path);
}

bool SimCom::Open(const std::string& path) {
    TextReader in;
    SimCom read;
    if (!in.Open(path) || in.AtEnd() || !ReadSections(in, read)) return false;
    read.m_bStarted = true;
    // The border and the last ids come from the read TIN's own index, so that running out of
    // memory for them leaves this one as it was. That index stays behind, and the next insertion
    // builds this TIN's own.
    internal::TinIndex::Of(read).ReadNet();
    ReplaceBy(std::move(read));
    return true;
}

bool SimCom::Import(const std::string& path) {
    TextReader in;
    if (!in.Open(path)) return false;
    std::vector<CVector> points;
    // A point that is not finite is refused like one that is no number, which its z would
    // otherwise become inside the bounds.
    for (CVector p; in.Read(p.x, p.y, p.z);) {
        if (!IsFinite(p)) return false;
        points.push_back(p);
    }
    if (!in.AtEnd()) return false;

    internal::InsertionRun run(*this);
    for (const CVector& p : points) {
        const bool isInside = m_dMinX < p.x && p.x < m_dMaxX && m_dMinY < p.y && p.y < m_dMaxY;
        if (isInside) run.AddPoint(p.x, p.y, p.z);
    }
    m_bChanged = true;
    return true;
}

bool SimCom::Export(const std::string& path) const {
    TextWriter out;
    std::size_t count = 0;
    for (const auto& [id, p] : m_mapPoint) {
        if (++count > kFrameCorners) out.Line(p.m_dX, p.m_dY, p.m_dZ);
    }
    return out.WriteTo(path);
}

void RoundOff(double& v, int n) {
    // From here on every double is a whole number.
    constexpr double kWhole = 0x1p52;
    const double scale = std::pow(10.0, n);
    if (scale == 0.0 || !(std::fabs(v * scale) < kWhole)) return;
    v = static_cast<double>(Truncate<long>(v * scale + 0.5)) / scale;
}

double RandBetween(int a, int b) {
    constexpr double kScramble = 5647.0;
    const long span = long{b} - a;
    if (span <= 0) return a;
    std::minstd_rand random(std::time(nullptr));
    random.seed(random());
    double offset = static_cast<double>(random() % span) * kScramble;
    while (offset > static_cast<double>(span)) offset /= 10.0;
    return a + offset;
}

}  // namespace kavrel
