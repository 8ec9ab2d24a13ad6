#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "kavrel/drawiface/thread_work.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

class CSketraView;

/// Looks for the point that the mouse would snap to: the nearest end, corner, centre or point of a
/// visible entity within the view's selection rectangle.
class CMagnetThread : public CThreadWork {
public:
    CMagnetThread() = default;
    /// A copy is idle.
    CMagnetThread(const CMagnetThread& other);
    CMagnetThread& operator=(const CMagnetThread& other);
    ~CMagnetThread() override { Wait(); }

    /// The view must outlive the search, and is not exchanged during it.
    void SetSketraView(CSketraView* pView) { m_view = pView; }

    /// Notes the view's mouse point and the drawing's points first, so that the drawing may change
    /// during the search. FALSE also without a view.
    BOOL Begin(CWnd* pWnd, UINT nMsg) override;
    /// Returns, and posts as wParam, whether it has found a point. An aborted search posts nothing.
    UINT DoWork() override;
    /// Aborting also forgets the point found.
    void Abort(BOOL b) override;
    /// Also while the view's stop-find flag is set.
    BOOL IsAbort() const override;

    /// What the last search has found.
    std::optional<CVector> GetSnapPoint() const;

private:
    static constexpr long kNone = -1;

    CSketraView* m_view = nullptr;
    CDPoint m_mouse;
    double m_reach = 0.0;
    std::vector<CVector> m_candidates;
    /// An index into the candidates: all that the worker writes.
    std::atomic<long> m_found = kNone;
};

}  // namespace kavrel
