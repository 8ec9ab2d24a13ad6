/*
 * Decides once, at construction, from the first twelve bytes of the named file whether it is an
 * AVI film.
 */
#include "kavrel/drawiface/controls/avi_file.h"

#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/file.h"

namespace kavrel {
namespace {

/// "RIFF", four bytes of length, "AVI ".
bool HasAviHeader(const CString& path) {
    // A file that is too short leaves zeros at the end, which can't match the second tag.
    std::string header(12, '\0');
    try {
        CFile(path, CFile::modeRead).Read(header.data(), header.size());
    } catch (const CFileException&) {
        return false;
    }
    return header.starts_with("RIFF") && header.ends_with("AVI ");
}

}  // namespace

CAVIFile::CAVIFile(const CString& strFileName)
    : m_strFileName(strFileName), m_bOK(HasAviHeader(strFileName)) {}

}  // namespace kavrel
