#include "kavrel/drawiface/thread_work.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "kavrel/platform/core/thread.h"

namespace kavrel {

CThreadWork::CThreadWork() = default;

CThreadWork::CThreadWork(const CThreadWork& other) {
    *this = other;
}

CThreadWork& CThreadWork::operator=(const CThreadWork& other) {
    if (this == &other) return *this;
    Wait();
    m_autoDelete = other.m_autoDelete.load();
    m_window = other.m_window;
    m_message = other.m_message;
    m_result = other.m_result.load();
    m_abort = other.m_abort.load();
    return *this;
}

CThreadWork::~CThreadWork() {
    WaitToBeDestroyed();
}

void CThreadWork::operator delete(CThreadWork* work, std::destroying_delete_t) {
    work->WaitToBeDestroyed();
    void* memory = dynamic_cast<void*>(work);
    work->~CThreadWork();
    ::operator delete(memory);
}

BOOL CThreadWork::Begin(CWnd* pWnd, UINT nMsg) {
    if (m_running) return FALSE;
    m_window = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    m_message = nMsg;
    m_abort = FALSE;
    m_result = 0;
    m_thread = AfxBeginThread(ThreadProc, this);
    if (m_thread == nullptr) return FALSE;
    m_running = true;
    // The worker gets a head start, for an owner that lets the object end at once without Wait:
    // DoWork is pure virtual again by then. A wake-up from sleep could pre-empt the worker.
    std::atomic<bool> entered = false;
    m_entered = &entered;
    m_thread->ResumeThread();
    while (!entered) std::this_thread::yield();
    return TRUE;
}

void CThreadWork::PostMsg(WPARAM wParam, LPARAM lParam) const {
    Post(wParam, lParam, nullptr);
}

void CThreadWork::PostText(WPARAM wParam, const char* pszText) {
    m_text = std::make_shared<const CString>(pszText);
    Post(wParam, reinterpret_cast<LPARAM>(static_cast<const char*>(*m_text)), m_text);
}

void CThreadWork::Wait() {
    m_thread.reset();
}

UINT CThreadWork::ThreadProc(LPVOID pObject) {
    auto* work = static_cast<CThreadWork*>(pObject);
    if (auto* entered = std::exchange(work->m_entered, nullptr)) *entered = true;
    const UINT result = work->DoWork();
    // Once the object is idle its owner may change it.
    const bool autoDelete = work->m_autoDelete;
    work->m_result = result;
    work->m_running = false;
    if (autoDelete) delete work;
    return result;
}

void CThreadWork::Post(WPARAM wParam, LPARAM lParam, std::shared_ptr<const void> attachment) const {
    if (m_window == nullptr || m_message == 0) return;
    PostMessage(m_window, m_message, wParam, lParam, std::move(attachment));
}

void CThreadWork::WaitToBeDestroyed() {
#ifndef NDEBUG
    if (m_running) std::fputs("CThreadWork: *** Warning:deleteing active thread! ***\n", stderr);
#endif
    Wait();
}

}  // namespace kavrel
