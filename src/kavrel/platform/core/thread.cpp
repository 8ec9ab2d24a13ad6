#include "kavrel/platform/core/thread.h"

#include <system_error>

namespace kavrel {

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_thread([pfnThreadProc, pParam, start = m_start.get_future()]() mutable {
          if (start.get()) pfnThreadProc(pParam);
      }) {}

CWinThread::~CWinThread() {
    if (!m_resumed) m_start.set_value(false);
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

void CWinThread::ResumeThread() {
    m_resumed = true;
    std::promise<bool> start = std::move(m_start);
    start.set_value(true);
}

std::unique_ptr<CWinThread> AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) {
    try {
        return std::make_unique<CWinThread>(pfnThreadProc, pParam);
    } catch (const std::system_error&) {
        return nullptr;
    }
}

}  // namespace kavrel
