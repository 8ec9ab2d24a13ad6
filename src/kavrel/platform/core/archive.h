#pragma once

#include <bit>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/file.h"
#include "kavrel/platform/core/types.h"

namespace kavrel {

/// The numbers that have one width in memory and in a file. long is not among them: it has 64 bits
/// here and 32 in every file, so it is archived as a std::int32_t.
template <class T>
concept ArchiveNumber = std::same_as<T, BYTE> || std::same_as<T, std::int16_t> ||
    std::same_as<T, WORD> || std::same_as<T, std::int32_t> || std::same_as<T, DWORD> ||
    std::same_as<T, float> || std::same_as<T, double>;

/// A buffered stream of values to or from a file: little-endian, without gaps or type tags.
/// Reading beyond the data raises CArchiveException; a failure of the file raises CFileException,
/// for a write at the latest in Close. The file must outlive the archive.
class CArchive {
    static_assert(std::endian::native == std::endian::little);

public:
    enum Mode { store, load };

    CArchive(CFile* pFile, Mode nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    /// Closes the archive, but can't report a failed write.
    ~CArchive();

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    /// Writes what is buffered; after loading, leaves the file behind the last value read.
    void Close();

    template <ArchiveNumber T>
    CArchive& operator<<(T value) {
        WriteBytes(&value, sizeof value);
        return *this;
    }

    template <ArchiveNumber T>
    CArchive& operator>>(T& value) {
        T read;
        ReadBytes(&read, sizeof read);
        if constexpr (std::floating_point<T>) {
            if (m_isFiniteOnly && !std::isfinite(read)) ThrowNotFinite(sizeof read);
        }
        value = read;
        return *this;
    }

    /// A text is its length, then its bytes. The length is one byte below 0xFF; else 0xFF and
    /// 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32 bits.
    CArchive& operator<<(const CString& text);
    CArchive& operator>>(CString& text);

    /// Stores or loads the values in turn, so that a layout is written once for both directions.
    template <class... Values>
    void Transfer(Values&... values) {
        if (IsStoring()) {
            (*this << ... << values);
        } else {
            (*this >> ... >> values);
        }
    }

    /// The next value as an expression.
    template <class T>
    T Read() {
        T value{};
        *this >> value;
        return value;
    }

    /// From here on, loading a float or a double that is no finite number raises CArchiveException,
    /// which names its byte. For files that hold only measured values.
    void RefuseNonFiniteNumbers() { m_isFiniteOnly = true; }

    /// The bytes loaded so far, which is where the next value starts in a file read from its start.
    std::size_t GetPosition() const { return m_position; }
    /// The lines that ReadString has given so far, which is the number of the last one.
    long GetLineCount() const { return m_lineCount; }

    /// Raises CArchiveException for a value that can't be right, which starts at that byte.
    [[noreturn]] static void ThrowBadValue(const std::string& what, std::size_t position);

    /// A 32-bit count. One outside 0 to limit raises CArchiveException, which names its byte. The
    /// data may still be too short for it, so grow with the items read and never reserve by the
    /// count.
    int ReadCount(int limit = INT_MAX);

    /// Reads and drops count bytes.
    void Skip(std::size_t count);

    /// The next line of a text file, without its end (LF, CR or CR LF). FALSE, with an empty text,
    /// when the file has no more.
    BOOL ReadString(CString& line);

private:
    void WriteBytes(const void* bytes, std::size_t count);
    void ReadBytes(void* bytes, std::size_t count);
    /// Takes at least one and at most count bytes out of the buffer.
    std::string_view Take(std::size_t count);
    /// Refills an exhausted buffer. False at the end of the file.
    bool HasData();
    void Flush();
    std::size_t ReadTextLength();
    /// For the value of `size` bytes just read.
    [[noreturn]] void ThrowNotFinite(std::size_t size) const {
        ThrowBadValue("a number that is not finite", m_position - size);
    }

    CFile* m_file;  ///< null once closed
    Mode m_mode;
    std::size_t m_bufferSize;
    std::string m_buffer;
    std::size_t m_taken = 0;  ///< bytes of the buffer already read
    std::size_t m_position = 0;
    long m_lineCount = 0;
    bool m_isFiniteOnly = false;
};

}  // namespace kavrel
