/*
 * Finds the selected item of a property list and keeps the link setting of a rich edit.
 */
#include "kavrel/drawiface/controls/small_controls.h"

namespace kavrel {

PropertyItem_t* CQmPropertyListCtrl::GetCurrentItem() const {
    int row = 0;
    for (void* item : m_listItems) {
        // A selection of -1 matches no row, which leads to null.
        if (row++ == GetCurSel()) return static_cast<PropertyItem_t*>(item);
    }
    return nullptr;
}

LRESULT CTorvenRichEdit::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg != EM_AUTOURLDETECT) return CEdit::WindowProc(nMsg, wParam, lParam);
    m_bAutoURLDetect = wParam != 0;
    return 0;
}

}  // namespace kavrel
