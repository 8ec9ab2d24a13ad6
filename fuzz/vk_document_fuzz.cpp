// The input is a VK2005 document.

#include "kavrel/platform/ui/scripted_backend.h"

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {

void Run(std::string_view input) {
    ScriptedBackend ui;
    ui.AnswerPath(ScratchFile("input.vkd", input));
    CLineInfoApp set;
    try {
        if (!set.ImportVK()) return;
    } catch (const CArchiveException&) {
        // A broken archive ends the run quietly, as a false return does; an exception of an
        // unrelated type still leaves Run.
        return;
    }
    Tour(set);
}

}  // namespace kavrel::fuzz
