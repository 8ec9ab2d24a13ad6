#include "kavrel/platform/ui/backend.h"

#include <utility>

namespace kavrel {
namespace {

constinit UiBackend* newestBackend = nullptr;

}  // namespace

UiBackend::UiBackend() : m_older(std::exchange(newestBackend, this)) {}

UiBackend::~UiBackend() {
    UiBackend** link = &newestBackend;
    while (*link != this) link = &(*link)->m_older;
    *link = m_older;
}

UiBackend* UiBackend::Current() {
    return newestBackend;
}

}  // namespace kavrel
