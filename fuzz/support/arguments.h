/*
 * Turns the bytes of an input into typed arguments and calls functions with them. Call deduces the
 * parameter types, Invoke has Make build a value for each from left to right, and every byte is
 * consumed through Below. Stations and points are computed from the set given to the constructor,
 * so the same bytes mean other arguments for another set. Both the set and the input's bytes are
 * only referred to, and must outlive the object.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <tuple>

#include "fuzz/support/harness.h"
#include "fuzz/support/numbers.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {

/// Makes arguments of every type from the bytes of an input, which reads as zeros beyond its end.
/// Some are hostile. Others lie on an alignment, so that searches find something and get deep.
class Arguments {
public:
    Arguments(std::string_view input, const CLineInfoApp& set) : m_input(input), m_set(set) {}

    bool AtEnd() const { return m_input.empty(); }

    /// From 0 to count - 1, and at most 255.
    unsigned Below(std::size_t count) {
        // An exhausted input picks place 0 everywhere: Number gives 0.0, Integer 0 and Point (0,
        // 1).
        if (AtEnd()) return 0;
        const auto byte = static_cast<BYTE>(m_input.front());
        m_input.remove_prefix(1);
        // The count must not be 0.
        return byte % count;
    }

    auto Pick(const auto& choices) { return choices[Below(std::size(choices))]; }

    long Integer() {
        constexpr long kEdges[] = {-1,      -2,      199,      200,      201,
                                   INT_MIN, INT_MAX, LONG_MIN, LONG_MAX, 1L << 32};
        // Bytes 7 and 2 give 199: 7 chooses the edges and 2 is the place among them.
        return Below(8) < 7 ? Below(5) : Pick(kEdges);
    }

    double Number() {
        switch (Below(8)) {
            case 0:
                return 0.0;
            case 1:
                return Edge();
            case 2:
                return Everyday();
            case 3:
                return Signed(100.0 * Below(256));
            case 4:
                return KeyStation();
            case 5:
                return Station();
            case 6:
                return Near(KeyStation());
            default:
                return AnyBits();
        }
    }

    CDPoint Point() {
        const CLineInfo& line = m_set;
        switch (Below(8)) {
            case 0:
                return {0.0, 1.0};
            case 1:
                return GetAngVecByRadian(Below(256) * kTwoPi / 256.0);
            case 2:
                return line.GetAngleAzimuth(Station());
            case 3:
                return line.GetXyLine(KeyStation());
            case 4:
                return line.m_pIPRecord[Below(5)].m_xyIp;
            case 5:
                return Beside(Station());
            case 6:
                // Each call of Element reads its own byte, so the two may give different elements.
                // Null depends only on the array being empty, so the check still holds.
                return Element() != nullptr ? Element()->m_xyCenter : line.m_xyEp;
            default:
                return CDPoint{Number(), Number()};
        }
    }

    /// Null when nothing is built.
    const CLineSplit* Element() {
        const auto& elements = m_set.m_arrLineSplit;
        return elements.IsEmpty() ? nullptr : elements[Below(elements.GetSize())];
    }

    /// Calls a member, or a static one, with arguments for all its parameters.
    template <class Object, class Result, class Class, class... Parameters>
    void Call(const Object& object, Result (Class::*member)(Parameters...) const) {
        Invoke<Parameters...>(std::bind_front(member, &object));
    }
    template <class Object, class Result, class Class, class... Parameters>
    void Call(Object& object, Result (Class::*member)(Parameters...)) {
        Invoke<Parameters...>(std::bind_front(member, &object));
    }
    template <class Object, class Result, class... Parameters>
    void Call(const Object& /*object*/, Result (*function)(Parameters...)) {
        Invoke<Parameters...>(function);
    }

private:
    double Signed(double number) { return Below(2) == 0 ? number : -number; }
    double Edge() { return Signed(Pick(kEdgeNumbers)); }
    double Near(double number) { return number + Edge(); }
    CDPoint Beside(double station) { return m_set.GetXyLineDis(station, Number()); }

    /// From 0.001 to 25 km.
    double Everyday() {
        const double digits = Below(256);
        // The 3.0 makes the exponent a double. With an integer 3 the unsigned difference would
        // wrap for 0 to 2.
        return Signed(digits * std::pow(10.0, Below(9) - 3.0));
    }

    double AnyBits() {
        std::uint64_t bits = 0;
        // The first byte read ends up as the highest, and the result may be infinite or NaN.
        for (std::size_t i = 0; i < sizeof bits; ++i) bits = bits << 8 | Below(256);
        return std::bit_cast<double>(bits);
    }

    /// From a little before the BP to a little beyond the EP.
    double Station() {
        // Byte 16 gives the BP and byte 240 the EP. Byte 0 lies a fourteenth of the length before
        // the BP, and 255 about 7 % beyond the EP.
        return std::lerp(m_set.m_dStaBp, m_set.GetStationEpLine(), (Below(256) - 16.0) / 224.0);
    }

    double KeyStation() {
        // One byte sets the row for all the stations below, and a second picks among the nine. All
        // nine are computed, whichever is picked.
        const long row = Below(6);
        const std::array stations = {m_set.GetStationLinePointByIp(row, LINE_BTC),
                                     m_set.GetStationLinePointByIp(row, LINE_BC),
                                     m_set.GetStationLinePointByIp(row, LINE_EC),
                                     m_set.GetStationLinePointByIp(row, LINE_ETC),
                                     m_set.GetStationBvc(row),
                                     m_set.GetStationEvc(row),
                                     m_set.m_dVIPData[row][0],
                                     m_set.m_dStaBp,
                                     m_set.GetStationEpLine()};
        return Pick(stations);
    }

    template <class T>
    T Make(Output& output) {
        if constexpr (std::is_same_v<T, double>) {
            return Number();
        } else if constexpr (std::is_same_v<T, CDPoint>) {
            return Point();
        } else if constexpr (std::is_same_v<T, CLineSplit::Piece>) {
            return Pick(CLineSplit::kPieces);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            // The cast narrows the edges: as a 32-bit int, 1L << 32 becomes 0 and LONG_MAX becomes
            // -1.
            return static_cast<T>(Integer());
        } else if constexpr (std::is_same_v<T, double*>) {
            // The number is read before its place, as the right side of an assignment is evaluated
            // first. Two pointers of one call may be equal.
            return Below(2) == 0 ? nullptr : &(m_pointedAt[Below(2)] = Number());
        } else if constexpr (std::is_same_v<T, const CLineInfo*>) {
            return Below(16) == 15 ? nullptr : m_set.GetLine(Below(3));
        } else if constexpr (std::is_same_v<T, CSketra*>) {
            if (Below(8) == 7) output.drawing.SetTextHeight(Number());
            return &output.drawing;
        } else if constexpr (std::is_same_v<T, CStringArray*>) {
            return &output.report;
        } else if constexpr (std::is_same_v<T, CString>) {
            return "%s%n";
        } else {
            // A parameter of a new type stops the build here until it gets a branch above.
            static_assert(std::is_same_v<T, CVectorArray>);
            return {};
        }
    }

    template <class... Parameters>
    void Invoke(auto function) {
        // The arguments are made inside the guarded call, since some point into its Output, and a
        // walk refused while making them is forgiven too.
        Output::Of(CountRows(m_set), [&]([[maybe_unused]] Output& output) {
            // The braces fix the order in which the input is read.
            std::tuple<std::decay_t<Parameters>...> values{
                Make<std::decay_t<Parameters>>(output)...};
            std::apply(function, values);
        });
    }

    std::string_view m_input;
    const CLineInfoApp& m_set;
    // A member, so that the pointers made from it stay valid during the call.
    double m_pointedAt[2] = {};
};

}  // namespace kavrel::fuzz
