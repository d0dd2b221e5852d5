// What a test recorder of a platform service was asked, one line per request, in order.
#pragma once

#include <string>
#include <vector>

namespace vorrowdun::engine {

class RequestLog {
public:
    [[nodiscard]] const std::vector<std::string>& Requests() const { return requests_; }
    void                                          ClearRequests() { requests_.clear(); }

protected:
    void Record(std::string request) { requests_.push_back(std::move(request)); }

private:
    std::vector<std::string> requests_;
};

} // namespace vorrowdun::engine
