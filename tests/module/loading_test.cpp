/*
 * Loads the library with dlopen, reaches its functions by mangled name and counts the dialog
 * templates they find. The first test watches what a whole load and unload leaves behind; the
 * second calls the module entry by hand while the library stays loaded.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "kavrel/lineset/module_entry.h"

// This program is not linked to the library: it loads it as a host loads a plug-in.

namespace kavrel {
namespace {

class Library {
public:
    Library() : m_handle(dlopen(KAVREL_LIBRARY, RTLD_NOW)) {
        // The destructor does not run when the constructor throws, so dlclose never gets a null
        // handle.
        if (m_handle == nullptr) throw std::runtime_error(dlerror());
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() { dlclose(m_handle); }

    int TemplatesFound() const {
        const auto find =
            Function<decltype(AfxFindDialogTemplate)>("_ZN6kavrel21AfxFindDialogTemplateEj");
        return (find(165) != nullptr) + (find(4000) != nullptr) + (find(4001) != nullptr);
    }

    HINSTANCE Instance() const {
        return Function<decltype(GetKavrelInstance)>("_ZN6kavrel17GetKavrelInstanceEv")();
    }

    int Enter(HINSTANCE instance, DWORD reason) const {
        const auto entry =
            Function<decltype(DllMain)>("_ZN6kavrel7DllMainEPKNS_15ModuleResourcesEjPv");
        return entry(instance, reason, nullptr);
    }

private:
    // Nothing checks the signature against the symbol, so the mangled name and the declaration
    // must change together.
    template <class Signature>
    Signature* Function(const char* symbol) const {
        void* address = dlsym(m_handle, symbol);
        if (address == nullptr) throw std::runtime_error(dlerror());
        return reinterpret_cast<Signature*>(address);
    }

    void* m_handle;
};

// A registration that outlived the library would also show as a leak under the sanitizer.
TEST(ModuleEntry, EachLoadRegistersTheTemplatesAndEachUnloadLeavesNothing) {
    for (int round = 0; round < 2; ++round) {
        // The temporary is closed at the end of this statement, so the next one must find the
        // library gone; RTLD_NOLOAD only asks whether it is still there.
        EXPECT_EQ(Library().TemplatesFound(), 3);
        EXPECT_EQ(dlopen(KAVREL_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

TEST(ModuleEntry, OnlyTheProcessAttachesAndDetaches) {
    constexpr DWORD kThreadDetach = 3;
    const Library library;
    EXPECT_EQ(library.Enter(library.Instance(), kThreadDetach), 1);
    EXPECT_EQ(library.TemplatesFound(), 3);
    EXPECT_EQ(library.Enter(library.Instance(), DLL_PROCESS_DETACH), 1);
    // An attach without an instance is refused and must register nothing, hence the count of 0
    // below.
    EXPECT_EQ(library.Enter(nullptr, DLL_PROCESS_ATTACH), 0);
    EXPECT_EQ(library.TemplatesFound(), 0);
    EXPECT_EQ(library.Enter(library.Instance(), DLL_PROCESS_ATTACH), 1);
    EXPECT_EQ(library.TemplatesFound(), 3);
}

}  // namespace
}  // namespace kavrel
