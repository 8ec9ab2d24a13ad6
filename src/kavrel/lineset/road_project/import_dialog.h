#pragma once

#include <functional>
#include <vector>

#include "kavrel/lineset/road_project/records.h"
#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/ui/dialog.h"

namespace kavrel {

/// Asks for the plan, the profile and the ground file of a Road Project design and reads them into
/// records, which CLineInfoApp::ImportRP makes an alignment of. The files are texts in code page
/// 949. Progress and problems go to the dialog's result list. An empty cell or value line, and one
/// that the file ends before, reads as 0; a reader refuses a file with a value that is no number.
class CImportRoadProjectDlg : public CDialog {
public:
    static constexpr UINT IDD = 165;
    static constexpr int kResultList = 1020;
    static constexpr int kPlanEdit = 1129;
    static constexpr int kPlanButton = 1130;
    static constexpr int kProfileEdit = 1131;
    static constexpr int kProfileButton = 1132;
    static constexpr int kImportButton = 1134;
    static constexpr int kFormatCombo = 1135;
    static constexpr int kGroundEdit = 1136;
    static constexpr int kGroundButton = 1137;

    CListBox m_listResult;
    int m_nFormat = 0;  ///< selection of the hidden list of formats, which has only one
    CString m_strPathJongDan;
    CString m_strPathPlane;
    CString m_strPathJiban;
    BOOL m_bDone = FALSE;  ///< the import button has run
    /// A reader of the last run refused its file, which left its records empty. Nothing is imported
    /// then.
    BOOL m_bRefused = FALSE;

    /// What the last run of each reader gave, in file order.
    std::vector<CRpIpData> m_listIp;
    long m_nQtyIp = 0;  ///< lines and blocks of the plan that had "IP" in them
    std::vector<CRpEarthData> m_listEarth;
    std::vector<CRpVipData> m_listVip;

    explicit CImportRoadProjectDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    // The buttons: import_dialog.cpp

    /// Runs the reader of each path that is not empty. The dialog stays open.
    void OnButtonImport();
    void OnButtonFilePlane();
    void OnButtonFileJongDan();
    void OnButtonFileJiban();
    /// Appends a line to the result list and selects it.
    void AddLog(const CString& strLine);

    // The readers: plan_export.cpp, plan_sheet.cpp, profile_files.cpp. Each replaces its records by
    // those of the file at its path, whose first line never counts. It gives FALSE for an empty
    // file, and for one that is missing or can't be opened, which leaves the records as they were.
    // It also gives FALSE for a file with a value that is no number: it logs the line, keeps no
    // record and sets m_bRefused.

    /// An export file or a calculation sheet.
    BOOL ReadLinePlane();
    BOOL ReadJongDan();
    /// An export file.
    BOOL ReadJiban();
    /// Append the records of a calculation sheet, from the line below its title on. Always TRUE.
    BOOL ReadLinePlaneSheet(CArchive& ar);
    BOOL ReadJongDanSheet(CArchive& ar);

    // Lines and cells: text_reading.cpp. The byte 0x05 cuts a line into cells, which are trimmed.
    // A search for a key starts in the cursor line strLine, or when that is empty in the next line
    // of the file. It leaves the line of its find there, and at the end of the file nothing.

    /// FALSE at the end of the file.
    static BOOL ReadLine(CArchive& ar, CString& strLine);
    /// Appends the pieces between the characters of strSeps, untrimmed; none of them is empty.
    static void SplitString(const CString& strSrc, CStringArray& arrOut, const CString& strSeps);

    /// The cell behind the first key that is not the last cell of its line; empty without one.
    static CString FindAfter(const CString& strKey, CString& strLine, CArchive& ar);
    static CString FindAfter(int nKeys, const CString* pKeys, CString& strLine, CArchive& ar);
    /// Appends all cells behind the first key. A key in the last cell ends the search with nothing.
    static void FindAllAfter(int nKeys, const CString* pKeys, CString& strLine,
                             CStringArray& arrOut, CArchive& ar);

    /// In metres: "1+234.5" is 1234.5 and "0-050" is -50. A text of another shape is a plain
    /// number. Reads as much of each number as there is, like atof.
    static double GetStationByString(const CString& strSta);

    /// What the readers raise for a value that is no number: what stands in the cell or value line
    /// that the archive has read last.
    struct NotANumber {
        long line;  ///< from 1
        CString text;
    };
    /// The number in a cell or a value line that ar has just read, between any white space; 0 when
    /// there is nothing else. Raises NotANumber for other text, for text behind the number and for
    /// a number that is not finite, also once it is in millimetres.
    static double NumberIn(const CString& text, const CArchive& ar);
    /// The same for a station text, of the shapes that GetStationByString reads.
    static double StationIn(const CString& text, const CArchive& ar);

    /// Ignores white space before the path. Logs a missing file.
    BOOL IsExistFile(CString strPath);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    MessageMap GetMessageMap() const override;

private:
    void Browse(int editId, const CString& title, const CString& filter, const char* extensions);

    /// Opens a file, lets the reader forget its records, and hands it the lines after the first.
    /// When the reader raises NotANumber, the records are forgotten again and the log tells why.
    BOOL ReadFile(const CString& path, const std::function<void()>& forget,
                  void (CImportRoadProjectDlg::*readBody)(CArchive&));
    /// The next line, in upper case and trimmed.
    static bool ReadMainLine(CArchive& ar, CString& line);
    void ReadPlanBody(CArchive& ar);
    void ReadProfileBody(CArchive& ar);
    void ReadGroundBody(CArchive& ar);
};

}  // namespace kavrel
