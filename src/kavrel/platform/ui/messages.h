#pragma once

#include <cstdint>
#include <memory>

#include "kavrel/platform/core/types.h"

// Messages posted to a window wait until they are received, or until the window is destroyed.
// Any thread may post and peek.

namespace kavrel {

using HWND = struct WindowHandle*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

/// The first message number that is free for a host's own use.
inline constexpr UINT WM_USER = 0x0400;

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

struct tagMSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    /// What a parameter points to, if anything: it lives as long as a copy of the message does.
    std::shared_ptr<const void> attachment;
};
using MSG = tagMSG;

/// Never waits for the receiver. FALSE when the window doesn't exist.
BOOL PostMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<const void> attachment = {});

/// Copies the oldest waiting message whose number lies from nMsgMin to nMsgMax, both included;
/// 0 and 0 mean any number, and a null window means any window. PM_REMOVE also receives it.
BOOL PeekMessage(MSG* pMsg, HWND hWnd, UINT nMsgMin, UINT nMsgMax, UINT nRemove);

/// Receives the messages that wait now and sends each to its window, oldest first. For the
/// user-interface thread.
void DispatchPostedMessages();

/// Lets an event loop know when to dispatch. The alarm rings on the posting thread, and must not
/// call the functions above. Null removes it; after that it rings no more.
void SetMessageAlarm(void (*alarm)());

}  // namespace kavrel
