/*
 * Moves values between a file and memory through one buffer. On storing, WriteBytes gathers bytes
 * until Flush writes them; on loading, HasData refills the buffer and Take hands out pieces of it.
 * m_taken counts within the buffer and m_position over the whole loading, so code that consumes
 * bytes must advance both. Close needs the file, to write the rest or to give back what was read
 * ahead.
 */
#include "kavrel/platform/core/archive.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kavrel {
namespace {

constexpr BYTE kLengthInWord = 0xFF;
constexpr WORD kLengthInDword = 0xFFFF;
/// In place of a length, this announces a text in UTF-16, which none of our files holds.
constexpr WORD kWideTextMark = 0xFFFE;

}  // namespace

// A buffer of no bytes would make HasData report the end of the file at once.
CArchive::CArchive(CFile* pFile, Mode nMode, int nBufSize)
    : m_file(pFile), m_mode(nMode), m_bufferSize(std::max(nBufSize, 1)) {}

CArchive::~CArchive() {
    try {
        Close();
    } catch (const std::exception&) {
        // Callers who need to know call Close themselves.
    }
}

void CArchive::Close() {
    if (m_file == nullptr) return;
    if (IsStoring()) {
        Flush();
    } else {
        // With 4096 bytes buffered and 100 taken, 3996 go back.
        m_file->Unread(m_buffer.size() - m_taken);
    }
    m_file = nullptr;
}

void CArchive::Flush() {
    // Empties the buffer before the write, so that after a failure the Close in the destructor
    // doesn't write the same bytes again.
    const std::string pending = std::exchange(m_buffer, {});
    m_file->Write(pending.data(), pending.size());
}

void CArchive::WriteBytes(const void* bytes, std::size_t count) {
    if (m_file == nullptr || !IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly);
    m_buffer.append(static_cast<const char*>(bytes), count);
    if (m_buffer.size() >= m_bufferSize) Flush();
}

bool CArchive::HasData() {
    if (m_file == nullptr || !IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly);
    if (m_taken == m_buffer.size()) {
        std::string next(m_bufferSize, '\0');
        next.resize(m_file->Read(next.data(), next.size()));
        m_buffer = std::move(next);
        m_taken = 0;
    }
    return m_taken < m_buffer.size();
}

// Gives no more than the buffer has left, so callers loop: with 3 bytes left, a double comes as 3
// and 5. The view lasts until the next refill.
std::string_view CArchive::Take(std::size_t count) {
    if (!HasData()) AfxThrowArchiveException(CArchiveException::endOfFile);
    const std::string_view piece = std::string_view(m_buffer).substr(m_taken, count);
    m_taken += piece.size();
    m_position += piece.size();
    return piece;
}

void CArchive::ReadBytes(void* bytes, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        done += Take(count - done).copy(static_cast<char*>(bytes) + done, count - done);
    }
}

void CArchive::Skip(std::size_t count) {
    while (count > 0) count -= Take(count).size();
}

// LoadAlignment searches messages for " at byte ", so these words must stay.
void CArchive::ThrowBadValue(const std::string& what, std::size_t position) {
    char hex[2 * sizeof position];
    const auto end = std::to_chars(std::begin(hex), std::end(hex), position, 16).ptr;
    AfxThrowArchiveException(
        CArchiveException::badIndex,
        what + " at byte " + std::to_string(position) + " (0x" + std::string(hex, end) + ")");
}

int CArchive::ReadCount(int limit) {
    const std::size_t start = m_position;
    const auto count = Read<std::int32_t>();
    if (count < 0 || count > limit) ThrowBadValue("a count of " + std::to_string(count), start);
    return count;
}

CArchive& CArchive::operator<<(const CString& text) {
    const int length = text.GetLength();
    // Length 254 is stored as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00, because in
    // 16 bits it would read as kWideTextMark.
    if (length < kLengthInWord) {
        *this << static_cast<BYTE>(length);
    } else if (length < kWideTextMark) {
        *this << kLengthInWord << static_cast<WORD>(length);
    } else {
        *this << kLengthInWord << kLengthInDword << length;
    }
    WriteBytes(text.View().data(), length);
    return *this;
}

std::size_t CArchive::ReadTextLength() {
    if (const auto length = Read<BYTE>(); length != kLengthInWord) return length;
    const auto length = Read<WORD>();
    if (length == kWideTextMark) {
        AfxThrowArchiveException(CArchiveException::badIndex, "a text in UTF-16");
    }
    return length != kLengthInDword ? length : ReadCount();
}

CArchive& CArchive::operator>>(CString& text) {
    const std::size_t length = ReadTextLength();
    // Grows by the pieces that arrive, so a length beyond the data ends in an exception, not in a
    // huge allocation up front.
    std::string bytes;
    while (bytes.size() < length) bytes += Take(length - bytes.size());
    text = CString(std::move(bytes));
    return *this;
}

BOOL CArchive::ReadString(CString& line) {
    const bool found = HasData();
    if (found) ++m_lineCount;
    std::string bytes;
    while (HasData()) {
        const char c = m_buffer[m_taken++];
        ++m_position;
        // HasData may refill the buffer here, so a CR and LF split between two buffers still end
        // one line.
        if (c == '\r' && HasData() && m_buffer[m_taken] == '\n') {
            ++m_taken;
            ++m_position;
        }
        if (c == '\r' || c == '\n') break;
        bytes += c;
    }
    line = CString(std::move(bytes));
    return found;
}

}  // namespace kavrel
