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

void Load(CArchive& ar, CLineInfoApp& set) {
    const auto header = ar.Read<CString>();
    if (header != Header() && header != kJapaneseHeader) {
        AfxThrowArchiveException(CArchiveException::badIndex, "not an alignment set");
    }
    const int version = ar.Read<int>();
    ar.Skip(sizeof kReserved);

    CLineInfoApp further;
    for (int left = ar.Read<int>(); left > 0; --left) {
        AddNewObject<CLineInfo>(further.m_arrLineInfo).Serialize(ar);
    }
    // The last step that can fail, and it changes nothing when it does.
    set.CLineInfo::Serialize(ar);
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
