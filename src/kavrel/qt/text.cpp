/*
 * Passes strings between CString and QString through std::string, which Qt treats as UTF-8; paths
 * use the system-path conversions instead of the text ones.
 */
#include "kavrel/qt/text.h"

#include "kavrel/platform/core/file.h"

namespace kavrel {

QString ToQString(const CString& text) {
    return QString::fromStdString(ToUtf8(text));
}

CString FromQString(const QString& text) {
    return FromUtf8(text.toStdString());
}

QString ToQPath(const CString& path) {
    return QString::fromStdString(ToSystemPath(path));
}

CString FromQPath(const QString& path) {
    return FromSystemPath(path.toStdString());
}

}  // namespace kavrel
