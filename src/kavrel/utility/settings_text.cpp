/*
 * Cuts a line of settings text into fields and finds the lines of one section in an array, both by
 * plain text search and without any state kept between calls.
 */
#include "kavrel/utility/settings_text.h"

#include <algorithm>

namespace kavrel {

BOOL SplitString(CStringArray& arr, CString strText, char chSep, const CString& strComment,
                 BOOL bSkipEmpty) {
    if (const int comment = strText.Find(strComment); comment >= 0) strText = strText.Left(comment);
    if (strText.View().find_first_not_of(' ') == std::string_view::npos) return FALSE;

    arr.RemoveAll();
    // The field without a separator after it is the last, so "a;b;" with ';' gives "a", "b" and an
    // empty field, which bSkipEmpty drops.
    for (bool isLast = false; !isLast;) {
        const int separator = strText.Find(chSep);
        isLast = separator < 0;
        CString field = isLast ? strText : strText.Left(separator);
        if (!field.Trim().IsEmpty() || !bSkipEmpty) arr.Add(field);
        strText = strText.Mid(separator + 1);
    }
    return TRUE;
}

SectionLines FindSectionLines(const CStringArray& arr, const CString& strSection) {
    const auto findFrom = [&](int start, auto matches) {
        return static_cast<int>(std::find_if(arr.begin() + start, arr.end(), matches) -
                                arr.begin());
    };
    const int count = arr.GetSize();
    const int header = findFrom(0, [&](const CString& line) { return line.Find(strSection) >= 0; });
    // Leaving here also keeps header + 1 from passing the array's end, where the second search may
    // start.
    if (header == count) return {count, count};
    const int next = findFrom(
        header + 1, [](const CString& line) { return line.Find('[') >= 0 && line.Find(']') >= 0; });
    return {header + 1, next < count ? next - 1 : count};
}

}  // namespace kavrel
