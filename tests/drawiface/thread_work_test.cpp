/*
 * Runs small jobs on CThreadWork to pin how a job starts, stops, posts to a window and ends its
 * life. The work is a function that gets its own job, so a test can poll IsAbort or post from
 * inside the thread. Job waits in its destructor, while BareJob leaves the waiting to the base
 * class. A job that runs until it is aborted must be aborted before it goes out of scope, or the
 * wait never ends.
 */
#include "kavrel/drawiface/thread_work.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace kavrel {
namespace {

using namespace std::chrono_literals;

/// Has no destructor that waits.
class BareJob : public CThreadWork {
public:
    explicit BareJob(std::function<UINT(CThreadWork&)> work) : m_work(std::move(work)) {}
    UINT DoWork() override { return m_work(*this); }

private:
    std::function<UINT(CThreadWork&)> m_work;
};

class Job : public BareJob {
public:
    using BareJob::BareJob;
    // Runs before BareJob destroys m_work, which the thread may still be calling.
    ~Job() override { Wait(); }
};

UINT RunUntilAborted(CThreadWork& job) {
    while (!job.IsAbort()) std::this_thread::yield();
    return 7;
}

TEST(ThreadWork, RunsOnceAtATimeUntilItIsAborted) {
    Job job(RunUntilAborted);
    for (int round = 0; round < 2; ++round) {
        // An abort from before the start must not stop the new run: Begin clears it. In the second
        // round Begin also has to clear the result of 7 from the first.
        job.Abort(TRUE);
        ASSERT_TRUE(job.Begin(nullptr, 0));
        EXPECT_FALSE(job.IsAbort());
        EXPECT_FALSE(job.Begin(nullptr, 0));
        EXPECT_TRUE(job.IsRunning());
        EXPECT_EQ(job.GetResult(), 0);
        job.Abort(TRUE);
        while (job.IsRunning()) std::this_thread::yield();
        EXPECT_EQ(job.GetResult(), 7);
    }
}

TEST(ThreadWork, ACopyOfARunningJobIsIdle) {
    Job job(RunUntilAborted);
    job.Begin(nullptr, 0);
    {
        // The copy's destructor waits too. If the copy counted as running, this block would hang,
        // since the abort comes only after it.
        Job copy(job);
        EXPECT_FALSE(copy.IsRunning());
        copy = job;
        EXPECT_FALSE(copy.IsRunning());
    }
    EXPECT_TRUE(job.IsRunning());
    job.Abort(TRUE);
}

TEST(ThreadWork, TextsArriveInOrderAndOutliveTheJob) {
    constexpr WPARAM kCount = 500;
    CWnd window;
    window.Create("", 0, CRect());
    auto job = std::make_unique<Job>([](CThreadWork& self) {
        for (WPARAM i = 0; i < kCount; ++i) self.PostText(i, Formatted("text %40d", i));
        return 0;
    });
    // There is no window before Begin, so this message must not arrive: the first one read below
    // has to be number 0, not 99.
    job->PostMsg(99, 0);
    job->Begin(&window, WM_USER);

    for (WPARAM i = 0; i < kCount; ++i) {
        // The destructor waits until the rest is posted, and those texts are then read after their
        // job has gone.
        if (i == kCount / 2) job.reset();
        MSG msg;
        while (!PeekMessage(&msg, window.m_hWnd, WM_USER, WM_USER, PM_REMOVE)) {
            std::this_thread::yield();
        }
        ASSERT_EQ(msg.wParam, i);
        ASSERT_EQ(Formatted("text %40d", i), reinterpret_cast<const char*>(msg.lParam));
    }
}

TEST(ThreadWork, TheLastTextOutlivesItsMessage) {
    CWnd window;
    window.Create("", 0, CRect());
    const CString text('x', 100);
    Job job([&](CThreadWork& self) {
        self.PostText(0, text);
        return 0;
    });
    job.Begin(&window, WM_USER);
    job.Wait();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, window.m_hWnd, WM_USER, WM_USER, PM_REMOVE));
    const auto* received = reinterpret_cast<const char*>(msg.lParam);
    msg = MSG();
    EXPECT_EQ(text, received);
}

TEST(ThreadWork, MayPostToAWindowThatIsDestroyedMeanwhile) {
    Job job([](CThreadWork& self) {
        while (!self.IsAbort()) self.PostMsg(0, 0);
        return 0;
    });
    {
        CWnd window;
        window.Create("", 0, CRect());
        job.Begin(&window, WM_USER);
        // Waits for a first message, so that the thread is posting when the window is destroyed at
        // the end of this block.
        for (MSG msg; !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);) std::this_thread::yield();
    }
    job.Abort(TRUE);
    job.Wait();
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(ThreadWork, DeleteWaitsWhileTheDerivedObjectIsStillWhole) {
    CString seen;
    CThreadWork* job = new BareJob([&seen, own = CString('x', 100)](CThreadWork& self) {
        // The pause lets the delete come while the job runs. own lives in m_work, so it can be
        // read afterwards only if the delete waits before the members are destroyed.
        std::this_thread::sleep_for(20ms);
        seen = own;
        return self.IsAbort();
    });
    job->Begin(nullptr, 0);
    delete job;
    EXPECT_EQ(seen, CString('x', 100));
}

TEST(ThreadWork, AutoDeleteEndsTheObjectAlsoWhenTheJobIsInstant) {
    for (int round = 0; round < 50; ++round) {
        // Shared because std::function needs a callable that can be copied, which a promise can't.
        // It is moved into the job, so no other owner keeps it alive.
        auto ending = std::make_shared<std::promise<void>>();
        const std::future<void> ended = ending->get_future();
        auto* job = new Job([ending = std::move(ending)](CThreadWork&) { return 0; });
        job->SetAutoDelete(TRUE);
        // The job may already be deleted when Begin returns, so it isn't touched again.
        ASSERT_TRUE(job->Begin(nullptr, 0));
        // The promise is broken when the job's members are destroyed.
        ASSERT_EQ(ended.wait_for(30s), std::future_status::ready);
    }
}

}  // namespace
}  // namespace kavrel
