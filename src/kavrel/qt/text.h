#pragma once

#include <QString>

#include "kavrel/platform/core/cstring.h"

namespace kavrel {

QString ToQString(const CString& text);
/// A character that the code page lacks becomes "?".
CString FromQString(const QString& text);

/// For paths, which must still open when the code page can't spell them.
QString ToQPath(const CString& path);
CString FromQPath(const QString& path);

}  // namespace kavrel
