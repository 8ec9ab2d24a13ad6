/*
 * Manages a set of alignments in which the object itself is alignment 0 and m_arrLineInfo owns the
 * others, alignment k being element k - 1. Alignment 0 can be neither moved nor deleted, so
 * inserting or deleting there copies data between it and the array. AddLineInfo takes over the
 * caller's pointer and keeps its name, while += adds a copy under a name not yet used.
 */
#include "kavrel/lineset/line_info_app.h"

#include <memory>

#include "kavrel/alignment/owned_arrays.h"

namespace kavrel {
namespace {

/// "A(7)" becomes "A(8)". Only a positive number of up to two characters in the first brackets
/// counts on; any other name gets "(1)".
CString NextName(const CString& name) {
    constexpr int kMaxDigits = 2;
    const int open = name.Find('(');
    // For "A(7)" the brackets are at 1 and 3, which leaves one character. "A(99)" still counts on
    // to "A(100)", but that has three and becomes "A(100)(1)".
    const int digits = name.Find(')') - open - 1;
    const int number =
        open >= 0 && digits <= kMaxDigits ? ParseInt(name.Mid(open + 1, digits).View()) : 0;
    return number > 0 ? name.Left(open) + Formatted("(%ld)", number + 1) : name + "(1)";
}

}  // namespace

CLineInfoApp::CLineInfoApp(const CLineInfoApp& set) : CLineInfoApp() {
    *this = set;
}

CLineInfoApp& CLineInfoApp::operator=(const CLineInfoApp& set) {
    CLineInfo::operator=(set);
    CopyPtrArray<CLineInfo>(m_arrLineInfo, set.m_arrLineInfo);
    return *this;
}

CLineInfoApp::~CLineInfoApp() {
    DeleteMLineArr();
}

CLineInfo* CLineInfoApp::GetLine(long k) const {
    // Any number out of range gives alignment 0, not null, so a method that changes the set has to
    // check the range itself.
    return k >= 1 && k < GetLinesu() ? m_arrLineInfo[k - 1] : const_cast<CLineInfoApp*>(this);
}

CLineInfo* CLineInfoApp::GetLine(const CString& strName) const {
    for (long k = 0; k < GetLinesu(); ++k) {
        if (GetLine(k)->m_strNameLineEach == strName) return GetLine(k);
    }
    return GetLine(0);
}

int CLineInfoApp::IsExistSameName(const CString& strName) const {
    // The name is compared again because GetLine falls back on alignment 0 when nothing matches.
    return GetLine(strName)->m_strNameLineEach == strName;
}

// Tries one name after another until none of the alignments has it: beside "A" and "A(1)", a new
// "A" becomes "A(2)".
int CLineInfoApp::DuplicateNameChange(CString& strName) const {
    // On a copy, since the text may be the name of one of the alignments.
    CString name = strName;
    while (IsExistSameName(name)) name = NextName(name);
    strName = name;
    return 0;
}

void CLineInfoApp::AddLineInfo(CLineInfo* pLine) {
    if (pLine != nullptr) m_arrLineInfo.Add(pLine);
}

void CLineInfoApp::operator+=(const CLineInfo& line) {
    CString name = line.m_strNameLineEach;
    DuplicateNameChange(name);
    AddNewObject<CLineInfo>(m_arrLineInfo, line).SetNameLineEach(name);
}

void CLineInfoApp::operator+=(const CLineInfoApp& set) {
    // Each step adds an alignment, so a set added to itself would grow as fast as k and the loop
    // would never end.
    if (&set == this) return;
    for (long k = 0; k < set.GetLinesu(); ++k) *this += *set.GetLine(k);
}

void CLineInfoApp::InsertLine(long k, const CLineInfo& line) {
    if (k < 0 || k >= GetLinesu()) return;
    // Alignment 0 can't move, so its data does.
    auto copy = std::make_unique<CLineInfo>(k == 0 ? *GetLine(0) : line);
    // For k = 0 the old data of alignment 0 becomes alignment 1, and the new data then overwrites
    // alignment 0.
    m_arrLineInfo.InsertAt(k == 0 ? 0 : k - 1, copy.get());
    copy.release();
    if (k == 0) CLineInfo::operator=(line);
}

CLineInfoApp& CLineInfoApp::InsertLine(long k, const CLineInfoApp& set) {
    // Inserting changes the set being read, so its own contents are inserted from a copy.
    if (&set == this) return InsertLine(k, CLineInfoApp(set));
    // Going backwards keeps the order, as each insertion at k pushes the earlier ones up: Y, then
    // X, gives X, Y.
    for (long j = set.GetLinesu() - 1; j >= 0; --j) InsertLine(k, *set.GetLine(j));
    return *this;
}

void CLineInfoApp::MakeLineInfo(long nCount, int /*nUnused*/) {
    // A count that doesn't fit an int is ignored, since the cast would turn it into a different
    // size.
    if (std::in_range<int>(nCount))
        ResizePtrArray<CLineInfo>(static_cast<int>(nCount), m_arrLineInfo);
}

int CLineInfoApp::DeleteLineInfo(long k) {
    if (k < 0 || k >= GetLinesu()) return 0;
    // The last alignment is the set itself, so it is emptied instead of deleted.
    if (m_arrLineInfo.IsEmpty()) {
        NewDocument();
        return 1;
    }
    // Alignment 0 takes over the data of alignment 1, and k moves on so that the now redundant
    // alignment 1 is deleted.
    if (k == 0) CLineInfo::operator=(*GetLine(++k));
    // GetLine finds the object through the array, so it is deleted before its element goes.
    delete GetLine(k);
    m_arrLineInfo.RemoveAt(k - 1);
    return 1;
}

void CLineInfoApp::DeleteMLineArr() {
    DeleteAllObjects<CLineInfo>(m_arrLineInfo);
}

void CLineInfoApp::NewDocumentAll() {
    DeleteMLineArr();
    NewDocument();
}

void CLineInfoApp::SetDataDefault(double dRadius, double dSlopeLeft, double dSlopeRight) {
    DeleteMLineArr();
    CLineInfo::SetDataDefault(dRadius, dSlopeLeft, dSlopeRight, FALSE);
}

int CLineInfoApp::SetDataIp(CString& strErr) {
    int allBuilt = 1;
    // &= evaluates its right side even after a failure, so the remaining alignments are still
    // built.
    for (long k = 0; k < GetLinesu(); ++k) allBuilt &= GetLine(k)->SetDataIpLineOne(strErr);
    return allBuilt;
}

}  // namespace kavrel
