#pragma once

#include <string_view>
#include <vector>

#include "kavrel/platform/core/cstring.h"

// A text DXF is a run of groups, each of two lines: a code, and a value whose meaning the code
// gives. Every group of code 0 starts a record: a section, a layer, an entity.

namespace kavrel::internal {

/// Thrown for what makes a file unreadable.
struct DxfError {
    long line;  ///< from 1
    CString reason;
};

struct Group {
    int code = 0;
    std::string_view value;  ///< without the line end, but with its blanks
    long line = 0;           ///< of the value

    /// The value without the blanks around it.
    std::string_view Word() const;
    /// Both raise DxfError unless the whole value is such a number, and finite; an integer also
    /// when it needs more than 32 bits, signed or not.
    double Real() const;
    long Integer() const;
};

struct Record {
    std::string_view type;
    long line = 0;
    std::vector<Group> groups;  ///< those that follow the type, without comments

    /// The first group of that code, or null.
    const Group* Find(int code) const;
    /// Likewise, but raises DxfError when there is none.
    const Group& Get(int code) const;

    double Real(int code, double absent = 0.0) const;
    long Integer(int code, long absent = 0) const;
};

/// Cuts the bytes of a file, which must outlive it and its records, into records.
class RecordReader {
public:
    /// Raises DxfError unless the bytes are text and start with a record.
    explicit RecordReader(std::string_view bytes);

    /// The next record, valid until the next call. Nothing is read after the record "EOF".
    /// Raises DxfError for a bad group code, and when the file ends before that record.
    const Record& Next();

    bool HasByteOrderMark() const { return m_hasByteOrderMark; }

private:
    std::string_view NextLine();
    Group NextGroup();

    std::string_view m_rest;
    bool m_hasByteOrderMark = false;
    long m_line = 0;
    Group m_nextType;
    Record m_record;
};

}  // namespace kavrel::internal
