#include <string>
#include <string_view>
#include <utility>

#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/lineset/line_info_app.h"
#include "kavrel/platform/core/archive.h"

namespace kavrel {
namespace {

constexpr int kSetFileVersion = 1;
constexpr int kReserved = 0;

CString Header() {
    return "선형 정보 파일 LineType Extend"_kr;
}

/// The same words in Japanese and code page 932, with two characters lost.
constexpr const char* kJapaneseHeader =
    "\x90\xFC\x3F\x8F\xEE\x95\xF1\x83\x74\x3F\x83\x43\x83\x8B LineType Extend";

void Store(CArchive& ar, CLineInfoApp& set) {
    ar << Header() << kSetFileVersion << kReserved << set.m_arrLineInfo.GetSize();
    for (CLineInfo* line : set.m_arrLineInfo) line->Serialize(ar);
    set.CLineInfo::Serialize(ar);
}

/// Whether the alignment stores as a record of finite numbers. The archive refuses numbers that
/// are not finite, but the values in metres of old records become millimetres after they are read.
bool StoresFinite(CLineInfo& line) {
    CMemFile memory;
    CArchive out(&memory, CArchive::store);
    line.Serialize(out);
    out.Close();
    CArchive in(&memory, CArchive::load);
    in.RefuseNonFiniteNumbers();
    try {
        CLineInfo().Serialize(in);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

/// Loads an alignment record that starts at the archive's position. A refusal that names no byte
/// names the record's.
void LoadAlignment(CArchive& ar, CLineInfo& line) {
    const std::size_t start = ar.GetPosition();
    try {
        line.Serialize(ar);
    } catch (const CArchiveException& error) {
        const std::string_view what = error.what();
        if (what.find(" at byte ") != what.npos) throw;
        const std::size_t detail = what.find(": ");
        const std::string_view reason = detail != what.npos ? what.substr(detail + 2) : "";
        throw CArchiveException(error.m_cause, std::string(reason) + (reason.empty() ? "" : " ") +
                                                   "in the alignment at byte " +
                                                   std::to_string(start));
    }
    if (!StoresFinite(line)) {
        CArchive::ThrowBadValue("a value that is not finite in millimetres in the alignment",
                                start);
    }
}

void Load(CArchive& ar, CLineInfoApp& set) {
    ar.RefuseNonFiniteNumbers();
    const auto header = ar.Read<CString>();
    if (header != Header() && header != kJapaneseHeader) {
        AfxThrowArchiveException(CArchiveException::badIndex, "not an alignment set");
    }
    const int version = ar.Read<int>();
    ar.Skip(sizeof kReserved);

    CLineInfoApp further;
    for (int left = ar.ReadCount(); left > 0; --left) {
        LoadAlignment(ar, AddNewObject<CLineInfo>(further.m_arrLineInfo));
    }
    // An alignment record loads only what it holds, over what alignment 0 has.
    CLineInfo zero(set);
    LoadAlignment(ar, zero);
    static_cast<CLineInfo&>(set) = zero;
    set.m_nSetFileVersion = version;
    std::swap(set.m_arrLineInfo, further.m_arrLineInfo);
}

}  // namespace

void CLineInfoApp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Store(ar, *this);
    } else {
        Load(ar, *this);
    }
}

}  // namespace kavrel
