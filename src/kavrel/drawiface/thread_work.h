#pragma once

#include <atomic>
#include <memory>
#include <new>

#include "kavrel/platform/ui/window.h"

namespace kavrel {

class CWinThread;

/// Base of a job that runs on a thread of its own and reports to a window by posted messages.
///
/// Destroying a running job waits for its end. delete waits before any destructor runs. A variable
/// or a member has lost its derived part by the time this class's destructor can wait, so a class
/// whose objects live that way calls Wait in its own destructor.
class CThreadWork {
public:
    CThreadWork();
    /// A copy is idle, and has the other's settings, abort flag and result.
    CThreadWork(const CThreadWork& other);
    /// Waits for this object's own job first.
    CThreadWork& operator=(const CThreadWork& other);
    virtual ~CThreadWork();

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }
    static void operator delete(CThreadWork* work, std::destroying_delete_t);

    /// The job. It polls IsAbort, and lets no exception out.
    virtual UINT DoWork() = 0;

    /// Clears the abort flag and the result and starts the job, whose messages go to pWnd (which
    /// may be null) as nMsg. FALSE when no thread can be made, and while the job still runs.
    virtual BOOL Begin(CWnd* pWnd, UINT nMsg);
    virtual void Abort(BOOL b) { m_abort = b; }
    virtual BOOL IsAbort() const { return m_abort; }

    /// Do nothing without a window or a message number.
    void PostMsg(WPARAM wParam, LPARAM lParam) const;
    /// lParam is a const char* to a copy of the text. It lives until the next PostText or the end
    /// of this object, and beyond that while the message waits or the receiver keeps its MSG.
    void PostText(WPARAM wParam, const char* pszText);

    /// Set before Begin, makes the job delete its object at its end. Once Begin has succeeded, the
    /// owner must not touch the object again.
    void SetAutoDelete(BOOL bAutoDelete) { m_autoDelete = bAutoDelete; }
    bool IsRunning() const { return m_running; }
    /// Returns when the job has ended.
    void Wait();
    /// What the last DoWork returned.
    UINT GetResult() const { return m_result; }

    /// The thread's entry: runs the job of the CThreadWork given, and returns its result.
    static UINT ThreadProc(LPVOID pObject);

private:
    void Post(WPARAM wParam, LPARAM lParam, std::shared_ptr<const void> attachment) const;
    void WaitToBeDestroyed();

    std::unique_ptr<CWinThread> m_thread;    ///< the owner's; kept after the job until it is joined
    std::atomic<bool>* m_entered = nullptr;  ///< in Begin, which may outlast the object
    std::atomic<bool> m_running = false;
    std::atomic<BOOL> m_autoDelete = FALSE;
    HWND m_window = nullptr;
    UINT m_message = 0;
    std::atomic<UINT> m_result = 0;
    std::shared_ptr<const CString> m_text;  ///< the last one posted; the worker's
    std::atomic<BOOL> m_abort = FALSE;
};

}  // namespace kavrel
