#pragma once

#include <span>

#include "kavrel/platform/ui/dialog_template.h"

// The chain of modules in which a dialog looks for its template.

namespace kavrel {

/// What a module brings along. It outlives the module's registration.
struct ModuleResources {
    std::span<const DialogTemplate> dialogs;
};

/// A module is known by its resources.
using HINSTANCE = const ModuleResources*;

/// The reasons for which a module's entry is called.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

struct AFX_EXTENSION_MODULE {
    HINSTANCE hModule = nullptr;  ///< null unless initialised
};

/// FALSE for a null instance.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule);

/// Deletes the module's links in the chain; with bAll those of every module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

/// The template with that id, or null. The newest module is searched first, system modules last.
const DialogTemplate* AfxFindDialogTemplate(UINT nID);

/// The link of an initialised module in the chain. It is made with new, and the chain owns it.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(const AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

private:
    friend void AfxTermExtensionModule(AFX_EXTENSION_MODULE&, BOOL);
    friend const DialogTemplate* AfxFindDialogTemplate(UINT);

    ~CDynLinkLibrary() = default;

    HINSTANCE m_module;
    CDynLinkLibrary* m_next;
};

}  // namespace kavrel
