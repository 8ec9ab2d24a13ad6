#pragma once

#include <future>
#include <memory>
#include <thread>

#include "kavrel/platform/core/types.h"

namespace kavrel {

using AFX_THREADPROC = UINT (*)(LPVOID);

/// A worker thread, which stands still until it is resumed.
class CWinThread {
public:
    /// Raises std::system_error when the system has no thread to give.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    /// Waits for the thread's end, unless the thread itself calls it. One that was never resumed
    /// ends without running.
    ~CWinThread();

    /// Call it once. The thread may delete this object before the call returns.
    void ResumeThread();

private:
    std::promise<bool> m_start;
    bool m_resumed = false;
    std::thread m_thread;
};

/// A thread that will run pfnThreadProc(pParam) once it is resumed; null when none can be made.
std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);

}  // namespace kavrel
