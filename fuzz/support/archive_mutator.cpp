#include <cstring>
#include <vector>

#include "fuzz/support/mutation.h"

namespace {

double NumberAt(const std::uint8_t* bytes) {
    double number = 0.0;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

/// An archive has no type tags, but other bytes seldom read as a double of an everyday size. The
/// place after such a double counts too, since it may hold a 0 or an earlier mutation.
std::vector<std::uint8_t*> FindNumbers(std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t*> places;
    for (std::size_t at = 0; at + sizeof(double) <= size; ++at) {
        const double magnitude = std::fabs(NumberAt(data + at));
        if (!(magnitude > 1e-4 && magnitude < 1e10)) continue;
        places.push_back(data + at);
        if (at + 2 * sizeof(double) <= size) places.push_back(data + at + sizeof(double));
    }
    return places;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    const std::vector<std::uint8_t*> places = FindNumbers(data, size);
    if (places.empty() || random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    std::uint8_t* place = places[random() % places.size()];
    const double other = NumberAt(places[random() % places.size()]);
    const double number = kavrel::fuzz::Mutated(NumberAt(place), other, random);
    std::memcpy(place, &number, sizeof number);
    return size;
}
