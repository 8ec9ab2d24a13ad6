#include "kavrel/drawiface/dxf/internal/file_reader.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "kavrel/drawiface/dxf/internal/entities.h"
#include "kavrel/platform/core/code_page.h"

namespace kavrel::internal {
namespace {

// Group codes.
constexpr int kName = 2;
constexpr int kLayer = 8;
constexpr int kVariable = 9;
constexpr int kInvisible = 60;
constexpr int kColor = 62;
constexpr int kPaperSpace = 67;
constexpr int kFlags = 70;
constexpr int kTrueColor = 420;

constexpr long kFrozen = 1;

/// R2007. The names of the versions sort as the versions do.
constexpr std::string_view kFirstUtf8Version = "AC1021";

/// The value of a variable of the header, in capitals; empty when it is not set.
CString HeaderVariable(const Record& header, std::string_view name) {
    for (std::size_t i = 0; i + 1 < header.groups.size(); ++i) {
        const Group& group = header.groups[i];
        if (group.code == kVariable && group.Word() == name) {
            return CString(header.groups[i + 1].Word()).MakeUpper();
        }
    }
    return {};
}

// Many files in code page 949 declare code page 1252. The bytes of a Western letter beyond ASCII
// often pair up into a character of code page 949 by chance ("ö" and "ß" into a hanja), but
// seldom all over a file: a file is taken as Korean when every such byte does, in all its values.
DxfEncoding EncodingOf(const Record& header, std::string_view file) {
    const CString version = HeaderVariable(header, "$ACADVER");
    if (version.GetLength() == std::ssize(kFirstUtf8Version) &&
        version.View() >= kFirstUtf8Version) {
        return DxfEncoding::kUtf8;
    }
    const bool isWestern = HeaderVariable(header, "$DWGCODEPAGE") == "ANSI_1252";
    return isWestern && !IsCodePageText(file) ? DxfEncoding::kWestern : DxfEncoding::kKorean;
}

// A layer that is off has its colour negated. Outside a block, the colour 0 ("of the block") shows
// as the foreground.
long ColorIndex(long number) {
    const bool isIndex = number != 0 && number >= -kColorByLayer && number <= kColorByLayer;
    return isIndex ? std::abs(number) : kColorForeground;
}

void SetColor(CDrawObject& entity, const Record& record) {
    entity.m_nColor = ColorIndex(record.Integer(kColor, kColorByLayer));
    if (const Group* trueColor = record.Find(kTrueColor)) {
        const auto rrggbb = static_cast<DWORD>(trueColor->Integer());
        entity.m_dwRgb = (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
        entity.m_nColor = kColorRgb;
    }
}

class FileReader {
public:
    explicit FileReader(std::string_view bytes)
        : m_bytes(bytes),
          m_records(bytes),
          m_encoding(m_records.HasByteOrderMark() ? DxfEncoding::kUtf8 : DxfEncoding::kKorean) {}

    DxfContent Read() && {
        for (const Record* next = &m_records.Next(); next->type != "EOF";
             next = &m_records.Next()) {
            if (next->type != "SECTION") throw DxfError{next->line, "SECTION이 없습니다."_kr};
            ReadSection(*next);
        }
        return std::move(m_content);
    }

private:
    void ReadSection(const Record& start) {
        const std::string_view name = start.Get(kName).Word();
        if (name == "HEADER" && !m_records.HasByteOrderMark()) {
            m_encoding = EncodingOf(start, m_bytes);
        }
        for (;;) {
            const Record& record = m_records.Next();
            if (record.type == "ENDSEC") return;
            if (record.type == "SECTION" || record.type == "EOF") {
                throw DxfError{record.line, "ENDSEC이 없습니다."_kr};
            }
            if (name == "TABLES" && record.type == "LAYER") ReadLayer(record);
            if (name != "ENTITIES" || !IsShown(record)) continue;
            if (record.type == "POLYLINE") {
                const Record head = record;  // reading the vertices overwrites the record
                Add(ReadPolyLine(head, m_records), head);
            } else {
                Add(MakeEntity(record, m_encoding), record);
            }
        }
    }

    // The vertices of a polyline that is passed over follow as records of a kind that is too.
    static bool IsShown(const Record& entity) {
        return entity.Integer(kPaperSpace) == 0 && entity.Integer(kInvisible) == 0;
    }

    void ReadLayer(const Record& record) {
        CObLayer& layer = LayerNamed(record.Get(kName).Word());
        const long color = record.Integer(kColor, kColorForeground);
        layer.m_nColor = ColorIndex(color);
        layer.m_bVisible = color >= 0 && !(record.Integer(kFlags) & kFrozen);
    }

    void Add(std::unique_ptr<CDrawObject> entity, const Record& record) {
        if (!entity) return;
        const Group* layer = record.Find(kLayer);
        entity->m_strLayer = LayerNamed(layer != nullptr ? layer->Word() : "").m_strKey;
        SetColor(*entity, record);
        m_content.entities.push_back(std::move(entity));
    }

    // In a file, names that differ in case are one layer. It keeps its first spelling.
    CObLayer& LayerNamed(std::string_view bytes) {
        const auto [known, isNewSpelling] = m_layerByBytes.try_emplace(bytes);
        if (isNewSpelling) {
            const CString name = DecodeDxfString(bytes.empty() ? kDefaultLayer : bytes, m_encoding);
            const auto [layer, isNew] =
                m_layerByCapitals.try_emplace(CString(name).MakeUpper(), m_content.layers.size());
            if (isNew) m_content.layers.emplace_back().m_strKey = name;
            known->second = layer->second;
        }
        return m_content.layers[known->second];
    }

    std::string_view m_bytes;
    RecordReader m_records;
    DxfEncoding m_encoding;
    DxfContent m_content;
    /// Indices into the content's layers.
    std::unordered_map<std::string_view, std::size_t> m_layerByBytes;
    std::map<CString, std::size_t> m_layerByCapitals;
};

}  // namespace

DxfContent ReadDxf(std::string_view bytes) {
    return FileReader(bytes).Read();
}

}  // namespace kavrel::internal
