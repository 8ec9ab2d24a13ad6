#pragma once

#include <vector>

#include "kavrel/alignment/profile/internal/vip_table.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/drawiface/drawing/sketra.h"

// What the profile's lines, labels and bridges share.

namespace kavrel::internal {

inline constexpr long kGradeLineColor = 7;
inline constexpr long kVipPolygonColor = 5;
inline constexpr long kGroundLineColor = 3;
inline constexpr long kProfileLabelColor = 1;
inline constexpr long kProfileTextColor = 4;

/// A stretch of the profile, placed in a drawing.
struct ProfileFrame {
    /// Takes the stations as they are, and a scale of 0.0 as the default one.
    ProfileFrame(const CVLine& line, double start, double end, double scale);
    /// Also takes (0, 0) as the whole profile.
    static ProfileFrame OfRange(const CVLine& line, double start, double end, double scale);

    /// There is a profile, and the range is finite and not reversed.
    bool IsDrawable() const;
    bool Contains(double station) const { return start <= station && station <= end; }

    /// The VIP that opens the start's segment, and the one that closes the end's.
    long FirstVip() const { return vips.SegmentAt(start) - 1; }
    long LastVip() const { return vips.SegmentAt(end); }
    /// Those two and all between.
    std::vector<Vip> SpanningVips() const;
    /// Raises when their curves together are too long a walk.
    void CheckCurves(double step) const;

    CDPoint Place(double station, double elevation) const { return {station, elevation * scale}; }
    /// The point of the grade line, raised by an elevation.
    CDPoint At(double station, double shift = 0.0) const {
        return Place(station, line.GetElevationPlanEl(station) + shift);
    }

    const CVLine& line;
    VipTable vips;
    double start;
    double end;
    double scale;
};

/// The label of a grade, which follows the drawn slope above the grade line.
class GradeLabel {
public:
    GradeLabel(const ProfileFrame& frame, double station, double grade);

    /// Centred, with its base line so many text heights above the grade line.
    void DrawText(CSketra& target, const CString& text, double heights) const;
    /// An arrow toward higher stations that is long enough for the text, and may carry it.
    void DrawArrow(CSketra& target, const CString& text, bool carriesText) const;

private:
    const ProfileFrame& m_frame;
    double m_station;
    double m_angle;  ///< radians
};

/// Sizes the heads of a drawing's arrows by its text height.
void ScaleArrowHeads(CSketra& drawing, const ProfileFrame& frame);

}  // namespace kavrel::internal
