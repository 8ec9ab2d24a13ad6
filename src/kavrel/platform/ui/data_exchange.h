#pragma once

#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/ui/window.h"

// Copies between a dialog's members and its controls. An id that names no control of the right kind
// raises CInvalidArgException.

namespace kavrel {

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    /// From the controls into the members; else the other way.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

/// The child of a window that has this id and is a Control.
template <class Control = CWnd>
Control& RequireDlgItem(const CWnd& parent, int nIDC) {
    auto* control = dynamic_cast<Control*>(parent.GetDlgItem(nIDC));
    if (control == nullptr) {
        throw CInvalidArgException("no control of that kind has the id " + std::to_string(nIDC));
    }
    return *control;
}

/// Makes the member the control, unless it is a window already.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value);
/// -1 for no selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

}  // namespace kavrel
