#include <initializer_list>
#include <optional>

#include "kavrel/lineset/road_project/import_dialog.h"

// A plan calculation sheet has one block for each point. A value stands in the cell behind its
// key, and the keys of a block are searched in the order in which the sheet prints them.

namespace kavrel {
namespace {

/// Reads one block, from the line below its heading.
class BlockReader {
public:
    BlockReader(CImportRoadProjectDlg& dialog, CArchive& ar) : m_dialog(dialog), m_ar(ar) {}

    CRpIpData ReadEndPoint(const char* name) {
        m_record.m_strName = name;
        ReadCoordinates();
        return m_record;
    }

    /// Nothing when the file ends before the coordinates of a circle.
    std::optional<CRpIpData> ReadIp() {
        m_record.m_strName = "IP";
        const CString kind = ReadKind();
        if (kind == "크 로 소 이 드"_kr) {
            SeekClothoidValues() ? ReadClothoids() : ReadEgg();
        } else if (kind == "원 곡 선"_kr || kind == "원  곡  선"_kr) {
            if (!ReadCircle()) return std::nullopt;
        } else {
            m_dialog.AddLog("<ERROR> IP 곡선 종류를 알 수 없습니다."_kr);
        }
        return m_record;
    }

private:
    bool NextLine() { return CImportRoadProjectDlg::ReadLine(m_ar, m_line); }
    bool LineHas(const char* text) const { return m_line.Find(text) >= 0; }

    CString Text(std::initializer_list<CString> keys) {
        return CImportRoadProjectDlg::FindAfter(static_cast<int>(keys.size()), keys.begin(), m_line,
                                                m_ar);
    }
    double Number(const char* key) { return CImportRoadProjectDlg::NumberIn(Text({key}), m_ar); }

    void ReadCoordinates() {
        m_record.m_dX = Number("X");
        m_record.m_dY = Number("Y");
    }

    void ReadCoordinatesIfInLine() {
        if (!m_hasCoordinates && LineHas("I P")) ReadCoordinates();
    }

    /// Some sheets print the coordinates around the kind of curve; then they are read with it.
    CString ReadKind() {
        CString kind = Text({"구  분"_kr, "구 분"_kr, "I  P", "I P"});
        if (kind == "X") {
            m_record.m_dX = Number("X");
            kind = Text({"구  분"_kr, "구 분"_kr});
            m_record.m_dY = Number("Y");
            m_hasCoordinates = true;
        }
        if (kind.IsEmpty())
            m_dialog.AddLog("<ERROR> IP 데이타 \"구 분\"자를 인식할 수 없습니다."_kr);
        return kind;
    }

    /// Moves to the line of the curve's first value. False when that is the first radius of an
    /// egg-shaped curve, or the file ends.
    bool SeekClothoidValues() {
        while (NextLine()) {
            ReadCoordinatesIfInLine();
            if (LineHas("A 1")) return true;
            if (LineHas("R 1")) return false;
        }
        return false;
    }

    void ReadClothoids() {
        m_record.m_dA1 = Number("A 1");
        m_record.m_dA2 = Number("A 2");
        m_record.m_dR = Number("R");
        if (m_record.m_dA1 == 0.0 && m_record.m_dA2 == 0.0 && m_record.m_dR == 0.0) {
            m_dialog.AddLog("<ERROR> IP에서 크로소이드 관련 정보가 비정상적입니다."_kr);
        }
    }

    /// An egg that lacks one of its three values is an ordinary curve.
    void ReadEgg() {
        const double r1 = Number("R 1");
        const double a = Number("A");
        const double r2 = Number("R 2");
        if ((r1 == 0.0) + (a == 0.0) + (r2 == 0.0) > 1) {
            m_dialog.AddLog("<ERROR> IP에서 크로소이드 난형 관련 정보가 비정상적입니다."_kr);
            return;
        }
        m_record.m_dR = r1 != 0.0 ? r1 : r2;
        if (r1 == 0.0) {
            m_record.m_dA1 = a;
        } else if (r2 == 0.0) {
            m_record.m_dA2 = a;
        } else if (a != 0.0) {
            m_record.m_dACpx = a;
            m_record.m_dR2 = r2;
        }
    }

    bool ReadCircle() {
        if (!m_hasCoordinates) {
            // One line stands between the kind and the coordinates.
            if (!NextLine() || !NextLine()) return false;
            ReadCoordinatesIfInLine();
        }
        m_record.m_dR = Number("R");
        return true;
    }

    CImportRoadProjectDlg& m_dialog;
    CArchive& m_ar;
    CString m_line;  ///< where the next search starts
    CRpIpData m_record;
    bool m_hasCoordinates = false;
};

}  // namespace

BOOL CImportRoadProjectDlg::ReadLinePlaneSheet(CArchive& ar) {
    AddLog("  => 평면선형계산서를 이용하여 해석중..."_kr);
    bool hasBp = false;
    bool hasEp = false;
    for (CString line; ReadMainLine(ar, line);) {
        BlockReader block(*this, ar);
        if (line == "B P" || line == "BP") {
            m_listIp.push_back(block.ReadEndPoint("BP"));
            hasBp = true;
        } else if (line == "E P" || line == "EP") {
            m_listIp.push_back(block.ReadEndPoint("EP"));
            hasEp = true;
        } else if (line.Find("IP") >= 0) {
            const std::optional<CRpIpData> ip = block.ReadIp();
            if (!ip) break;
            m_listIp.push_back(*ip);
            ++m_nQtyIp;
        }
    }
    if (!hasBp) AddLog("<ERROR> BP 가 존재하지 않습니다."_kr);
    if (!hasEp) AddLog("<ERROR> EP 가 존재하지 않습니다."_kr);
    return TRUE;
}

}  // namespace kavrel
