#include "kavrel/platform/core/exception.h"

#include <cerrno>
#include <system_error>

namespace kavrel {
namespace {

std::string Describe(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::readOnly:
            return "the archive is not open for storing";
        case CArchiveException::endOfFile:
            return "the archive ends too early";
        case CArchiveException::writeOnly:
            return "the archive is not open for loading";
        case CArchiveException::badIndex:
            break;
    }
    return "the archive is damaged or of another kind";
}

CFileException::Cause CauseOf(int osError) {
    switch (osError) {
        case ENOENT:
        case ENOTDIR:
            return CFileException::fileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return CFileException::accessDenied;
        case ENOSPC:
        case EDQUOT:
            return CFileException::diskFull;
        default:
            return CFileException::genericException;
    }
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : CException(detail.empty() ? Describe(cause) : Describe(cause) + ": " + detail),
      m_cause(cause) {}

CFileException::CFileException(int osError, const std::string& path)
    : CException(path + ": " + std::generic_category().message(osError)),
      m_cause(CauseOf(osError)) {}

void AfxThrowArchiveException(CArchiveException::Cause cause, const std::string& detail) {
    throw CArchiveException(cause, detail);
}

void ThrowBadIndex(long index, long size) {
    throw CInvalidArgException("index " + std::to_string(index) + " is outside a collection of " +
                               std::to_string(size));
}

}  // namespace kavrel
