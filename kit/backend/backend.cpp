/*
 * Holds the process-wide backend in a function-local static that starts as a NullBackend, so
 * GetBackend always has an object to return.
 */
#include "kit/backend/backend.h"

#include <utility>

#include "kit/backend/null_backend.h"

namespace kit {
namespace {

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
    return backend;
}

}  // namespace

Backend& GetBackend() { return *Installed(); }

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
    // A null argument becomes a fresh NullBackend, so the slot is never empty and GetBackend can
    // dereference it without checking.
    if (!backend) backend = std::make_unique<NullBackend>();
    std::swap(backend, Installed());
    return backend;
}

}  // namespace kit
