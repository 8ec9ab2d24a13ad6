/*
 * Turns the command line into an Options value in one pass, using two tables that map option names
 * to the fields they fill. Rules between options are checked after the pass, so the order of
 * arguments doesn't matter. Anything refused raises std::invalid_argument.
 */
#include "host/options.h"

#include <map>
#include <stdexcept>
#include <string>

namespace host {
namespace {

using namespace kavrel;

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument(reason + " (see --help)");
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
    Options options;
    const std::map<std::string, bool*> switches{
        {"--metres", &options.metres}, {"--window", &options.window}, {"--help", &options.help}};
    const std::map<std::string, CString*> texts{
        {"--set", &options.set},       {"--plan", &options.plan}, {"--profile", &options.profile},
        {"--ground", &options.ground}, {"--vkd", &options.vkd},   {"--dxf", &options.dxf},
        {"--layer", &options.layer},   {"--out", &options.out},   {"--terrain", &options.terrain}};

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = arguments[i];
        if (switches.contains(name)) {
            *switches.at(name) = true;
            continue;
        }
        if (!texts.contains(name)) Refuse("unknown option " + name);
        // Steps on to the value, so the loop doesn't take it for an option. A missing value counts
        // as empty, and "--set --plan" is refused rather than loading a file named "--plan".
        const std::string_view value = ++i < arguments.size() ? arguments[i] : "";
        if (value.empty() || value.starts_with("--")) Refuse(name + " needs a value");
        // Works because empty values were refused above. A repeated switch is harmless.
        if (!texts.at(name)->IsEmpty()) Refuse(name + " is given twice");
        // Kavrel's texts are in code page 949.
        *texts.at(name) = name == "--layer" ? FromUtf8(value) : FromSystemPath(value);
    }

    if (options.dxf.IsEmpty() && (options.metres || !options.layer.IsEmpty())) {
        Refuse("--layer and --metres need --dxf");
    }
    // Has to come before the default is filled in, or every --window would be refused.
    if (options.window && !options.out.IsEmpty()) Refuse("--window takes no --out");
    if (options.out.IsEmpty()) options.out = "out";
    return options;
}

}  // namespace host
