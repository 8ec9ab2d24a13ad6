/*
 * Flattens a net into one string, so that two nets compare with a single == and a failed
 * comparison shows both in full. The constructor reads the maps and then the scalars of a SimCom,
 * a line per entry, and nothing refers back to the net afterwards.
 */
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "kavrel/terrain/tin/sim_com.h"

namespace kavrel::test {

/// Everything of the TIN that a host can read, each double by its bits.
class StateText {
public:
    explicit StateText(const SimCom& tin) {
        for (const auto& [id, p] : tin.m_mapPoint) Line(id, p.m_nID, p.m_dX, p.m_dY, p.m_dZ);
        for (const auto* triangles : {&tin.m_mapTriangle, &tin.m_mapTriangleCut}) {
            // The key goes in beside m_nID, so an entry filed under a wrong id shows up as well.
            for (const auto& [id, t] : *triangles) {
                Line(id, t.m_nID, t.m_nP1, t.m_nP2, t.m_nP3, t.m_nR1, t.m_nR2, t.m_nR3, t.m_dMx,
                     t.m_dMy, t.m_dRadius);
            }
        }
        for (const auto* ring : {&tin.m_mapPolygon, &tin.m_mapBorder, &tin.m_mapBorderOld}) {
            for (const auto& [bearing, id] : *ring) Line(bearing, id);
        }
        for (const auto* ids :
             {&tin.m_mapBorderTouch, &tin.m_mapTriangleToDelete, &tin.m_mapPointOfCut}) {
            for (const auto& [key, id] : *ids) Line(key, id);
        }
        Line(tin.m_nPLastID, tin.m_nTLastID, tin.m_nSpare, tin.m_dMinX, tin.m_dMaxX, tin.m_dMinY,
             tin.m_dMaxY, tin.m_dMinZ, tin.m_dMaxZ, tin.m_dFrameLeft, tin.m_dFrameTop,
             tin.m_dFrameRight, tin.m_dFrameBottom, tin.m_dCenterX, tin.m_dCenterY,
             int{tin.m_bStarted}, int{tin.m_bChanged});
    }

    const std::string& Text() const { return m_text; }
    bool operator==(const StateText&) const = default;

private:
    void Line(auto... values) {
        (Word(values), ...);
        m_text += '\n';
    }
    void Word(int value) { m_text += std::to_string(value) + ' '; }
    void Word(double value) {
        char word[32];
        // %a writes a double in hexadecimal without loss, and tells -0.0 from 0.0. The longest
        // finite word takes 26 bytes with its space and NUL.
        std::snprintf(word, sizeof word, "%a ", value);
        m_text += word;
    }

    std::string m_text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StateText.
inline void PrintTo(const StateText& state, std::ostream* out) {
    *out << state.Text();
}

}  // namespace kavrel::test
