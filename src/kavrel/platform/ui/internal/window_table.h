#pragma once

#include "kavrel/platform/ui/window.h"

namespace kavrel::internal {

/// Gives a window its handle and its message queue.
HWND RegisterWindow(CWnd& window);
/// Drops the messages that still wait.
void UnregisterWindow(HWND handle);
CWnd* FindWindow(HWND handle);

}  // namespace kavrel::internal
