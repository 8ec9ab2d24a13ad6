#include "kavrel/lineset/module_entry.h"

namespace kavrel {
namespace {

constinit AFX_EXTENSION_MODULE extensionModule;

// The loader here can't be told of a failure, but with the library's own instance there is none.
[[gnu::constructor]] void OnLoad() {
    DllMain(GetKavrelInstance(), DLL_PROCESS_ATTACH, nullptr);
}

[[gnu::destructor]] void OnUnload() {
    DllMain(GetKavrelInstance(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace

int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*pReserved*/) {
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(extensionModule, hInstance)) return 0;
        new CDynLinkLibrary(extensionModule, FALSE);  // the chain of modules owns it
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(extensionModule, FALSE);
    }
    return 1;
}

}  // namespace kavrel
