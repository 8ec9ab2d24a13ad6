#pragma once

#include "kavrel/alignment/line_info.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/cstring.h"

namespace kavrel {

/// The alignments of one project. The set is itself alignment 0 and owns the further ones, which
/// are numbered from 1 by their position. Names are compared byte by byte and may repeat.
class CLineInfoApp : public CLineInfo {
public:
    /// Alignments 1, 2 and so on. Owned.
    CTypedPtrArray<CObArray, CLineInfo*> m_arrLineInfo;

    // Editing: line_info_app.cpp. Only SetDataIp builds elements.

    CLineInfoApp() = default;
    CLineInfoApp(const CLineInfoApp& set);
    CLineInfoApp& operator=(const CLineInfoApp& set);
    ~CLineInfoApp() override;

    /// The number of alignments, alignment 0 included.
    long GetLinesu() const { return m_arrLineInfo.GetSize() + 1; }
    /// Lends alignment k, or the first of that name. Where there is none, alignment 0.
    CLineInfo* GetLine(long k) const;
    CLineInfo* GetLine(const CString& strName) const;

    int IsExistSameName(const CString& strName) const;
    /// Changes a name that is taken until it is free: "A" to "A(1)", that to "A(2)". Returns 0.
    int DuplicateNameChange(CString& strName) const;

    /// Appends an alignment made with new and takes it over. Null adds nothing.
    void AddLineInfo(CLineInfo* pLine);
    /// Appends copies, each under a name that is free. Adding a set to itself does nothing.
    void operator+=(const CLineInfo& line);
    void operator+=(const CLineInfoApp& set);
    /// Inserts copies, with their names, before alignment k; nothing when there is no such
    /// alignment. The argument may be this set or one of its alignments.
    void InsertLine(long k, const CLineInfo& line);
    CLineInfoApp& InsertLine(long k, const CLineInfoApp& set);
    /// Appends empty alignments or deletes the last ones until nCount follow alignment 0. A
    /// negative count changes nothing.
    void MakeLineInfo(long nCount, int nUnused);

    /// 1, or 0 when there is no alignment k. Deleting the only one empties it.
    int DeleteLineInfo(long k);
    /// Deletes all but alignment 0.
    void DeleteMLineArr();
    /// Leave one alignment: an empty one, or the demonstration road.
    void NewDocumentAll();
    void SetDataDefault(double dRadius, double dSlopeLeft, double dSlopeRight);

    /// Builds every alignment and appends all their texts to strErr. 1 when all were built.
    int SetDataIp(CString& strErr);

    // Drawing: set_drawing.cpp.

    /// Clears the drawing and draws every shown alignment with DrawLineOne: alignment 0 in the
    /// foreground colour and the others in green.
    void DrawLineAll(CSketra* pDraw, double dOffset, double dSecond, int bIpLine, int bIpText,
                     int bCant) const;
    /// Adds a grid like that of DrawCoordinate around the shown alignments, or with bAll around
    /// all; around the origin when there is none. It reaches across an axis that is less than
    /// an interval away. An alignment that is not built counts with its BP and EP only.
    void DrawCoordinateMulti(CSketra* pDraw, double dInterval, int bAll) const;

    // The set file: set_file.cpp.

    /// Stores or loads the whole set; call SetDataIp after loading. A file of another kind, and
    /// a short or damaged one, raise CArchiveException and leave the set as it was.
    void Serialize(CArchive& ar) override;

    // Parallel alignments: offset_line.cpp.

    /// A new, built alignment beside alignment k, to the right for a positive offset in mm. The
    /// caller owns it. Straights and plain circles are true parallels. The parallel of a transition
    /// is no transition, so a curve with them only comes close: on a road, within some 3 mm at a
    /// lane's width. A curve whose centre the offset reaches becomes a corner.
    CLineInfo* GetLineByOffset(long k, double dOffset) const;

    // Imports: road_project/import.cpp, vk/import.cpp. Each fills alignment 0 while that has no
    // valid input, else a new alignment. A plan is marked valid and built, and its problems are
    // shown in a message box. More IPs or VIPs than an alignment holds give a message and the
    // result 0, and change nothing. DXF drawings are imported by CReadLineOnDxfDlg.

    /// Runs CImportRoadProjectDlg, and takes whichever of plan, profile and ground line it has
    /// read. 0 when the dialog closed before its import button had run, else 1.
    int ImportRP();
    /// Asks for a VK2005 document and takes its plan, profile, ground line and cross slopes. 0 when
    /// the user cancels, the file can't be opened or its plan has fewer than two points, else 1.
    /// A damaged document raises CArchiveException and changes nothing.
    int ImportVK();
};

}  // namespace kavrel
