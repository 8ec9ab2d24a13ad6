#include "kavrel/platform/core/file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kavrel/platform/core/exception.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

/// 0, or the errno value.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return errno;
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return 0;
}

/// Writes a new file beside target and renames it over target. Returns 0, or the errno value.
int ReplaceRegularFile(const fs::path& target, std::string_view bytes) {
    static std::atomic<unsigned> serial;
    const fs::path temporary = target.parent_path() / (".kavrel-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(serial++));
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && ::access(target.c_str(), W_OK) != 0) return errno;

    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) return errno;
    if (existed) ::fchmod(descriptor, old.st_mode);
    int error = WriteAll(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// The line that holds the byte at `at`: CR, LF and CR LF each end one.
long LineOf(std::string_view bytes, std::size_t at) {
    long line = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ++line;
    }
    return line;
}

const char* FirstLineEnd(const char* from, std::size_t size) {
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', size));
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', size));
    return lf == nullptr ? cr : cr == nullptr ? lf : std::min(lf, cr);
}

}  // namespace

std::string ToSystemPath(const CString& path) {
    const fs::path converted = ToUtf8(path);
    const fs::path raw = path.View();
    if (converted == raw || Exists(converted)) return converted;
    const bool onlyRawFolder = !Exists(converted.parent_path()) && Exists(raw.parent_path());
    const bool notInCodePage = converted.native().find("\uFFFD") != std::string::npos;
    return Exists(raw) || onlyRawFolder || notInCodePage ? raw : converted;
}

CString FromSystemPath(std::string_view path) {
    CString converted = FromUtf8(path);
    return ToUtf8(converted) == path ? converted : CString(path);
}

CFile::CFile(const CString& path, UINT flags) {
    if (const int error = TryOpen(path, flags)) throw CFileException(error, m_systemPath);
}

CFile::~CFile() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

BOOL CFile::Open(const CString& path, UINT flags) {
    Close();
    return TryOpen(path, flags) == 0;
}

int CFile::TryOpen(const CString& path, UINT flags) {
    m_systemPath = ToSystemPath(path);
    std::error_code ignored;
    if (fs::is_directory(m_systemPath, ignored)) return EISDIR;
    const int access = (flags & modeWrite) != 0 ? O_WRONLY : O_RDONLY;
    const int creation = (flags & modeCreate) != 0 ? O_CREAT | O_TRUNC : 0;
    m_descriptor = ::open(m_systemPath.c_str(), access | creation | O_CLOEXEC, kNewFileMode);
    return m_descriptor < 0 ? errno : 0;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        const ssize_t got = ::read(m_descriptor, static_cast<char*>(buffer) + total, count - total);
        if (got == 0) break;
        if (got < 0 && errno != EINTR) throw CFileException(errno, m_systemPath);
        total += std::max<ssize_t>(got, 0);
    }
    return total;
}

void CFile::Write(const void* buffer, std::size_t count) {
    if (const int error = WriteAll(m_descriptor, {static_cast<const char*>(buffer), count})) {
        throw CFileException(error, m_systemPath);
    }
}

void CFile::Unread(std::size_t count) noexcept {
    ::lseek(m_descriptor, -static_cast<off_t>(count), SEEK_CUR);
}

void CFile::Close() {
    const int descriptor = std::exchange(m_descriptor, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0) throw CFileException(errno, m_systemPath);
}

std::size_t CMemFile::Read(void* buffer, std::size_t count) {
    const std::size_t got = m_bytes.copy(static_cast<char*>(buffer), count, m_readPosition);
    m_readPosition += got;
    return got;
}

void CMemFile::Write(const void* buffer, std::size_t count) {
    m_bytes.append(static_cast<const char*>(buffer), count);
}

void CMemFile::Unread(std::size_t count) noexcept {
    m_readPosition -= std::min(count, m_readPosition);
}

BOOL CFileFind::FindFile(const CString& path) const {
    return Exists(ToSystemPath(path));
}

std::string ReadWholeFile(const CString& path) {
    constexpr std::size_t kChunk = 1 << 16;
    CFile file(path, CFile::modeRead);
    std::error_code noSize;
    const std::uintmax_t expected = fs::file_size(ToSystemPath(path), noSize);

    // One byte more than expected, so that the first read already meets the end.
    std::string bytes;
    for (std::size_t wanted = noSize ? kChunk : expected + 1;; wanted = kChunk) {
        const std::size_t had = bytes.size();
        bytes.resize(had + wanted);
        const std::size_t got = file.Read(bytes.data() + had, wanted);
        bytes.resize(had + got);
        if (got < wanted) return bytes;
    }
}

CNotTextException::CNotTextException(long line)
    : CException("line " + std::to_string(line) + " is no text"), m_line(line) {}

std::string ReadTextFile(const CString& path) {
    // A line within a chunk is shorter than the longest, so only the lines that run from one chunk
    // into the next are measured. The line of a fault is counted only when it is raised.
    constexpr std::size_t kChunk = 1 << 16;
    static_assert(kChunk <= kLongestTextLine);
    CFile file(path, CFile::modeRead);
    std::string bytes;
    std::size_t openLine = 0;  // bytes of the line that the last chunk left open
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        const std::size_t got = file.Read(bytes.data() + had, kChunk);
        bytes.resize(had + got);
        const char* chunk = bytes.data() + had;
        if (const void* nul = std::memchr(chunk, '\0', got)) {
            throw CNotTextException(LineOf(bytes, static_cast<const char*>(nul) - bytes.data()));
        }
        const char* end = FirstLineEnd(chunk, got);
        openLine += end == nullptr ? got : static_cast<std::size_t>(end - chunk);
        if (openLine > kLongestTextLine) throw CNotTextException(LineOf(bytes, had));
        if (end != nullptr) {
            openLine = 0;
            while (!IsLineEnd(chunk[got - 1 - openLine])) ++openLine;
        }
        if (got < kChunk) return bytes;
    }
}

void WriteWholeFile(const CString& path, std::string_view bytes) {
    const std::string systemPath = ToSystemPath(path);
    std::error_code missing;
    const fs::path resolved = fs::canonical(systemPath, missing);  // through symbolic links
    if (Exists(systemPath) && (missing || !fs::is_regular_file(resolved))) {
        // A device or a pipe must not be renamed over.
        CFile file(path, CFile::modeWrite);
        file.Write(bytes.data(), bytes.size());
        file.Close();
    } else if (const int error =
                   ReplaceRegularFile(missing ? fs::path(systemPath) : resolved, bytes)) {
        throw CFileException(error, systemPath);
    }
}

}  // namespace kavrel
