/*
 * Turns numbers into display text, with GetStringFixed as the common last step wherever decimals
 * are printed. GetStringDouble returns early for zero, and GetStringDoubleMM first converts the
 * unit and settles the decimals. The elevation functions put a prefix before the result of one or
 * the other. Grouped thousands and list markers are built separately.
 */
#include "kavrel/utility/number_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "kavrel/utility/internal/decimals.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

constexpr int kElevationDecimals = 4;

/// By style, in UTF-8.
constexpr std::array<std::string_view, 6> kGlyphs = {
    "①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮",
    "ⓐⓑⓒⓓⓔⓕⓖⓗⓘⓙⓚⓛⓜⓝⓞⓟⓠⓡⓢⓣⓤⓥⓦⓧⓨⓩ",
    "⒜⒝⒞⒟⒠⒡⒢⒣⒤⒥⒦⒧⒨⒩⒪⒫⒬⒭⒮⒯⒰⒱⒲⒳⒴⒵",
    "㉮㉯㉰㉱㉲㉳㉴㉵㉶㉷㉸㉹㉺㉻",
    "㉠㉡㉢㉣㉤㉥㉦㉧㉨㉩㉪㉫㉬㉭",
    "㈀㈁㈂㈃㈄㈅㈆㈇㈈㈉㈊㈋㈌㈍",
};
constexpr int kBytesPerGlyph = 2;  // in the code page

CString AsElevation(const CString& number, bool prefixed) {
    return prefixed ? "EL. " + number : number;
}

}  // namespace

CString GetStringDouble(double dValue, int nDecimal) {
    if (dValue == 0.0) return {};
    double size = std::fabs(dValue);
    if (nDecimal == kDefaultDecimals) {
        // Rounding comes before the whole-number test, so 2.96 becomes 3.0 and prints "3", while
        // 12.34 prints "12.3".
        size = Round(size, 1);
        nDecimal = Round(size, 0) == size ? 0 : 1;
    }
    return GetStringFixed(dValue < 0.0 ? -size : size, nDecimal);
}

CString GetStringDoubleAuto(double dValue) {
    return GetStringDouble(dValue, kDefaultDecimals);
}

CString GetStringFixed(double dValue, int nDecimal) {
    return Formatted("%.*f", nDecimal, dValue);
}

CString GetStringFixedInt(int nValue, int nDecimal) {
    return GetStringFixed(nValue, nDecimal);
}

CString GetStringDecimal(double dValue, int nDecimal) {
    return GetStringFixed(dValue, nDecimal);
}

// printf takes a negative precision as none given, so the count is held at 0 for printing, after
// the rounding has used it unchanged.
CString GetStringRoundUp(double dValue, int nDecimal) {
    // Adding 0.0 takes the sign off a -0.0.
    return GetStringFixed(RoundUp(dValue, nDecimal) + 0.0, std::max(nDecimal, 0));
}

CString GetStringPercent(double dValue, int nDecimal) {
    return GetStringFixed(dValue * 100.0, nDecimal);
}

CString GetStringDoubleMM(double dValue, int nDecimal, BOOL bDiv1000) {
    return GetStringFixed(bDiv1000 ? MmToM(dValue) : dValue,
                          internal::DecimalsOrDefault(nDecimal, bDiv1000));
}

CString GetStringThousand(int nValue) {
    if (nValue == 0) return {};
    long rest = std::labs(nValue);
    CString groups;
    // Each group is zero-padded and put before the earlier ones: 1002003 gives ".003", then
    // ".002.003", and leaves 1 for the front.
    for (; rest >= 1000; rest /= 1000) groups = Formatted(".%03ld%s", rest % 1000, groups);
    return Formatted("%s%ld%s", nValue < 0 ? "-" : "", rest, groups);
}

CString GetStringElevation(double dElevation, BOOL bEL) {
    // For 0.0 with bEL this is "EL. " alone, whereas GetStringElevationMM prints the zero.
    return AsElevation(GetStringDouble(dElevation, kElevationDecimals), bEL);
}

CString GetStringElevationMM(double dValue, int nDecimal, BOOL bDiv1000, BOOL bEL) {
    return AsElevation(GetStringDoubleMM(dValue, nDecimal, bDiv1000), bEL);
}

CString GetStringGlyph(int nNumber, int nStyle) {
    if (nStyle >= 0 && nStyle < std::ssize(kGlyphs)) {
        // The length counts bytes, so marker 3 starts at byte 4. Style 0 has 15 markers, and 16
        // prints as digits.
        const CString glyphs = FromUtf8(kGlyphs[nStyle]);
        if (nNumber >= 1 && nNumber <= glyphs.GetLength() / kBytesPerGlyph) {
            return glyphs.Mid((nNumber - 1) * kBytesPerGlyph, kBytesPerGlyph);
        }
    }
    return Formatted("%d", nNumber);
}

void AddSpaceString(CString& str, int nCount, BOOL bFront) {
    const CString blanks(' ', nCount);
    str = bFront ? blanks + str : str + blanks;
}

}  // namespace kavrel
