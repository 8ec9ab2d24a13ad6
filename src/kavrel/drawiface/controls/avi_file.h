#pragma once

#include "kavrel/platform/core/cstring.h"

namespace kavrel {

/// Names a film, and the pace at which it is to be played.
class CAVIFile {
public:
    explicit CAVIFile(const CString& strFileName);
    virtual ~CAVIFile() = default;

    CString GetFName() const { return m_strFileName; }
    /// Whether, at construction, the file could be read and began as an AVI file does.
    virtual bool IsOK() const { return m_bOK; }
    /// In milliseconds between two frames.
    void SetDelayTime(long nDelay) { m_nDelayTime = nDelay; }

protected:
    CString m_strFileName;
    bool m_bOK;
    long m_nDelayTime = 0;
};

}  // namespace kavrel
