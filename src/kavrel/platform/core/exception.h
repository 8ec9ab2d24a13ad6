#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace kavrel {

/// Base of the library's exceptions. They are thrown by value, and what() is UTF-8.
class CException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A call that no data can make right: an index outside its array, a format that doesn't fit its
/// arguments.
class CInvalidArgException : public CException {
public:
    using CException::CException;
};

/// The content of an archive is not what its reader expects.
class CArchiveException : public CException {
public:
    enum Cause {
        readOnly = 2,   ///< a write to a loading archive
        endOfFile = 3,  ///< the data ends too early
        writeOnly = 4,  ///< a read from a storing archive
        badIndex = 5,   ///< a count, a length or a header that can't be right
    };

    explicit CArchiveException(Cause cause, const std::string& detail = {});

    Cause m_cause;
};

/// The system refused to open, read or write a file.
class CFileException : public CException {
public:
    enum Cause { genericException = 1, fileNotFound = 2, accessDenied = 5, diskFull = 13 };

    /// From an errno value and the file's path in UTF-8.
    CFileException(int osError, const std::string& path);

    Cause m_cause;
};

/// A failed allocation.
using CMemoryException = std::bad_alloc;

[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause,
                                           const std::string& detail = {});

/// Raises CInvalidArgException for an index outside a collection of the given size.
[[noreturn]] void ThrowBadIndex(long index, long size);

}  // namespace kavrel
