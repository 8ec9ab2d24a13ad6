/*
 * Holds a queue of posted messages for each registered window and finds the oldest across all of
 * them. Each post takes the next number from one shared counter and is stored under it, so numbers
 * from different queues can be compared. Peeking and dispatching use the same search, under the
 * mutex that also guards the counter and the alarm. That mutex is free again while a dispatched
 * message is handled, so a handler may itself post messages or destroy windows.
 */
#include "kavrel/platform/ui/messages.h"

#include <limits>
#include <map>
#include <mutex>

#include "kavrel/platform/ui/internal/handle_table.h"
#include "kavrel/platform/ui/internal/window_table.h"

namespace kavrel {
namespace {

/// Counts the posts, to keep their order across windows.
using Serial = std::uint64_t;
using Queue = std::map<Serial, MSG>;

struct Receiver {
    CWnd* window;
    Queue queue;
};

struct Filter {
    bool Admits(Serial serial, const MSG& msg) const {
        const bool anyNumber = first == 0 && last == 0;
        return serial <= newest && (anyNumber || (msg.message >= first && msg.message <= last));
    }

    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;
    Serial newest = std::numeric_limits<Serial>::max();
};

constinit std::mutex receiversMutex;
constinit internal::HandleTable<HWND, Receiver> receivers;
constinit Serial lastSerial = 0;
void (*messageAlarm)() = nullptr;

// The filter is a private copy whose upper limit sinks to the best match so far. If the first
// window matches with 5, a second one holding 3 and 9 takes over with 3, and a third with 7 is
// passed over.
bool FindOldest(Filter filter, bool remove, MSG& found) {
    const std::lock_guard lock(receiversMutex);
    Queue* holder = nullptr;
    receivers.ForEach([&](HWND handle, Receiver& receiver) {
        if (filter.window != nullptr && filter.window != handle) return;
        for (const auto& [serial, msg] : receiver.queue) {
            if (!filter.Admits(serial, msg)) continue;
            holder = &receiver.queue;
            filter.newest = serial;
            // The queue is sorted by number, so its first match is its oldest.
            return;
        }
    });
    if (holder == nullptr) return false;
    // The limit now equals the number of the match in the holder's queue.
    found = holder->at(filter.newest);
    if (remove) holder->erase(filter.newest);
    return true;
}

Serial LastSerial() {
    const std::lock_guard lock(receiversMutex);
    return lastSerial;
}

}  // namespace

HWND internal::RegisterWindow(CWnd& window) {
    const std::lock_guard lock(receiversMutex);
    return receivers.Add({&window, {}});
}

void internal::UnregisterWindow(HWND handle) {
    const std::lock_guard lock(receiversMutex);
    receivers.Remove(handle);
}

CWnd* internal::FindWindow(HWND handle) {
    const std::lock_guard lock(receiversMutex);
    const Receiver* receiver = receivers.Find(handle);
    return receiver != nullptr ? receiver->window : nullptr;
}

BOOL PostMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<const void> attachment) {
    const std::lock_guard lock(receiversMutex);
    Receiver* receiver = receivers.Find(hWnd);
    if (receiver == nullptr) return FALSE;
    receiver->queue.emplace(++lastSerial, MSG{hWnd, nMsg, wParam, lParam, std::move(attachment)});
    // Rings with the mutex held. An alarm that called back into these functions would lock it a
    // second time on the same thread.
    if (messageAlarm != nullptr) messageAlarm();
    return TRUE;
}

BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT nMsgMin, UINT nMsgMax, UINT nRemove) {
    return pMsg != nullptr && FindOldest({hWnd, nMsgMin, nMsgMax}, nRemove & PM_REMOVE, *pMsg);
}

void DispatchPostedMessages() {
    // A window that answers each message with another must not keep this from returning.
    const Filter waitingNow{.newest = LastSerial()};
    for (MSG msg; FindOldest(waitingNow, true, msg);) {
        CWnd* window = CWnd::FromHandle(msg.hwnd);
        // The lock was released after the message was taken, so the window may be gone by now; its
        // message is then dropped.
        if (window != nullptr) window->SendMessage(msg.message, msg.wParam, msg.lParam);
    }
}

void SetMessageAlarm(void (*alarm)()) {
    // Waits for a post that is just ringing the old alarm, so that one is no longer running when
    // this returns.
    const std::lock_guard lock(receiversMutex);
    messageAlarm = alarm;
}

}  // namespace kavrel
