/*
 * Builds the texts for contained failures and rejected indices: one function logs a stored
 * exception, the other throws.
 */
#include "engine/core/Guard.h"

namespace vorrowdun::engine {

void LogFailure(std::string_view what, std::exception_ptr error) {
    std::string line(what);
    try {
        // Rethrowing is the way to reach the exception's type, and with it what().
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        line.append(": ").append(e.what());
    } catch (...) {
        line.append(": unknown failure");
    }
    Log::Error(line);
}

void ThrowOutOfRange(std::string_view what, long long index, std::size_t size) {
    std::string text = std::string(what) + ": index " + std::to_string(index);
    // Size 0 has its own text because size - 1 would wrap to the largest size_t.
    text += size == 0 ? std::string(" into an empty list") : " is outside 0.." + std::to_string(size - 1);
    throw std::out_of_range(text);
}

} // namespace vorrowdun::engine
