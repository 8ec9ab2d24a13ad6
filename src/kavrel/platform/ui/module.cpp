/*
 * Keeps the registered modules in a singly linked chain and finds dialog templates by walking it.
 * A link enters the chain in its constructor and copies the instance from the state, so the state
 * has to be initialised first.
 */
#include "kavrel/platform/ui/module.h"

#include <mutex>
#include <utility>

namespace kavrel {
namespace {

constinit std::mutex chainMutex;
constinit CDynLinkLibrary* chain = nullptr;

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule) {
    if (hModule == nullptr) return FALSE;
    if (state.hModule == nullptr) state.hModule = hModule;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
    const std::lock_guard lock(chainMutex);
    // Walks by the address of the pointer that leads to each link, so the head needs no special
    // case. After a removal that pointer already leads to the next link and must not advance.
    for (CDynLinkLibrary** link = &chain; *link != nullptr;) {
        if (bAll || (*link)->m_module == state.hModule) {
            delete std::exchange(*link, (*link)->m_next);
        } else {
            link = &(*link)->m_next;
        }
    }
    state = {};
}

const DialogTemplate* AfxFindDialogTemplate(UINT nID) {
    const std::lock_guard lock(chainMutex);
    for (const CDynLinkLibrary* link = chain; link != nullptr; link = link->m_next) {
        if (link->m_module == nullptr) continue;
        for (const DialogTemplate& dialog : link->m_module->dialogs) {
            if (dialog.id == nID) return &dialog;
        }
    }
    return nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(const AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_module(state.hModule) {
    const std::lock_guard lock(chainMutex);
    CDynLinkLibrary** link = &chain;
    while (bSystem && *link != nullptr) link = &(*link)->m_next;
    // A normal module goes in at the head and takes the old head as its next; a system module goes
    // in at the end, where the old value is null.
    m_next = std::exchange(*link, this);
}

}  // namespace kavrel
