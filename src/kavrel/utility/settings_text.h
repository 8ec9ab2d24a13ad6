#pragma once

#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/cstring.h"

// Lines of a settings file: fields between separators, in sections under "[name]".

namespace kavrel {

/// Replaces arr by the trimmed fields of what stands before strComment. When that is nothing but
/// blanks, as it always is with an empty strComment, the result is FALSE and arr stays.
BOOL SplitString(CStringArray& arr, CString strText, char chSep, const CString& strComment,
                 BOOL bSkipEmpty);

struct SectionLines {
    int first;
    int last;
};

/// The lines between the first one that contains strSection and the next one with both square
/// brackets. Without that next one, last is the count of lines; without the section, both are.
SectionLines FindSectionLines(const CStringArray& arr, const CString& strSection);

}  // namespace kavrel
