#pragma once

#include "kavrel/platform/ui/module.h"

namespace kavrel {

/// Kavrel as a module: the templates of its three dialogs.
HINSTANCE GetKavrelInstance();

/// Registers the module's dialog templates for DLL_PROCESS_ATTACH and unregisters them for
/// DLL_PROCESS_DETACH; any other reason does nothing. Returns 0 when the registration fails,
/// else 1. Loading and unloading the library call it, so a host never has to.
int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID pReserved);

}  // namespace kavrel
