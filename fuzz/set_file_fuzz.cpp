// The input is a set file. Most of such a file is unused rows, on which mutations would be wasted,
// so "ZERO" and a 16-bit count stand for that many zero bytes.

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {
namespace {

std::string Unpacked(std::string_view input) {
    constexpr std::string_view kMark = "ZERO";
    constexpr std::size_t kMaxSize = 200'000;
    std::string bytes;
    while (bytes.size() < kMaxSize) {
        const std::size_t mark = input.find(kMark);
        if (mark == input.npos || mark + kMark.size() + 2 > input.size()) break;
        bytes += input.substr(0, mark);
        input.remove_prefix(mark + kMark.size());
        bytes.append(static_cast<BYTE>(input[0]) + 256 * static_cast<BYTE>(input[1]), '\0');
        input.remove_prefix(2);
    }
    return bytes += input;
}

}  // namespace

void Run(std::string_view input) {
    CLineInfoApp set;
    if (LoadArchive(set, Unpacked(input))) Tour(set);
}

}  // namespace kavrel::fuzz
