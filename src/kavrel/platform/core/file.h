#pragma once

#include <string>
#include <string_view>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/types.h"

namespace kavrel {

/// The name under which the system knows a path given in code page 949: its UTF-8 form, unless
/// only the unconverted bytes name an existing file or folder, or they are no text of the code
/// page.
std::string ToSystemPath(const CString& path);

/// The reverse. A path that the code page can't spell keeps its bytes, and so still opens.
CString FromSystemPath(std::string_view path);

/// A file read or written from its start, without a buffer of its own.
/// Every failure after opening raises CFileException.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,  ///< creates the file, or empties it
    };

    CFile() = default;
    /// Raises CFileException when the file can't be opened.
    CFile(const CString& path, UINT flags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    /// FALSE when the file can't be opened, or is a folder.
    BOOL Open(const CString& path, UINT flags);

    /// Returns the number of bytes read, which is below count only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t count);
    virtual void Write(const void* buffer, std::size_t count);
    /// Gives back the last count bytes read, where the file allows it (a pipe doesn't).
    virtual void Unread(std::size_t count) noexcept;

    /// Unlike the destructor, reports a write that the system found to have failed only now.
    void Close();

private:
    /// 0, or the errno value.
    int TryOpen(const CString& path, UINT flags);

    int m_descriptor = -1;
    std::string m_systemPath;
};

/// A file in memory. Writing appends; reading starts at the first byte.
class CMemFile : public CFile {
public:
    explicit CMemFile(std::string bytes = {}) : m_bytes(std::move(bytes)) {}

    const std::string& GetBytes() const { return m_bytes; }

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    void Unread(std::size_t count) noexcept override;

private:
    std::string m_bytes;
    std::size_t m_readPosition = 0;
};

class CFileFind {
public:
    /// Whether a file or folder of that name exists. The name is no pattern.
    BOOL FindFile(const CString& path) const;
};

/// The content of a file. Raises CFileException.
std::string ReadWholeFile(const CString& path);

/// Raised by ReadTextFile for a file that has shown not to be text.
class CNotTextException : public CException {
public:
    explicit CNotTextException(long line);

    long m_line;  ///< from 1: the line that holds the first NUL byte, or that runs on too long
};

/// The content of a file that must be text: one without NUL bytes, which binary files and texts
/// in UTF-16 hold within a few bytes, and whose lines end within kLongestTextLine bytes. Other
/// control characters are left to the reader, since some formats part their cells with them, and
/// so are bytes beyond ASCII, which belong to the reader's code page. Stops reading as soon as the
/// file shows to be no text, so that a device or a stream of binary data is refused after a few
/// bytes. Raises CNotTextException and CFileException.
std::string ReadTextFile(const CString& path);

inline constexpr std::size_t kLongestTextLine = std::size_t{1} << 20;

/// Gives a file this content, all of it or none: on failure an existing file stays as it was.
/// Raises CFileException.
void WriteWholeFile(const CString& path, std::string_view bytes);

}  // namespace kavrel
