#pragma once

#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/ui/dialog.h"

namespace kavrel {

/// Lets the user choose one layer of a drawing, or all of them.
class CSelectLayerDlg : public CDialog {
public:
    static constexpr UINT IDD = 4001;
    static constexpr int kLayerList = 4003;
    static constexpr int kAllCheck = 4006;

    CListBox m_listLayer;
    BOOL m_bAll = FALSE;  ///< changes only with OK
    /// The names to offer, which the caller fills in before the dialog runs.
    CStringArray m_arrLayer;
    /// The name selected last, also after Cancel; at first the first in alphabetical order.
    CString m_strLayer;

    explicit CSelectLayerDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    MessageMap GetMessageMap() const override;
    BOOL OnInitDialog() override;
    void OnSelchangeListLayer();
};

}  // namespace kavrel
