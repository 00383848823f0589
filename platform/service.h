// Asynchronous facilities (the save writer, web requests, ads, game services, notifications,
// share) all have one shape: the frame loop pumps each service once a frame, and whatever has
// finished is answered there through the caller's callback, so game code stays on one thread.
#pragma once

#include <algorithm>
#include <vector>

class Service {
public:
    virtual ~Service() = default;
    // Moves the service's work along and delivers what has finished, on the frame loop.
    virtual void Pump() = 0;
};

// The services of one engine, pumped in the order they were added. A callback may add or
// remove services while they are pumped: one removed is not pumped again, one added is pumped
// in the same pass.
class Services {
public:
    void Add(Service& service) { services_.push_back(&service); }
    // Its place is emptied, not erased, so a pump under way keeps its count.
    void Remove(Service& service) {
        std::replace(services_.begin(), services_.end(), &service, static_cast<Service*>(nullptr));
    }
    void PumpAll() {
        for (size_t i = 0; i < services_.size(); ++i)
            if (Service* service = services_[i]) service->Pump();
        std::erase(services_, nullptr);
    }

private:
    std::vector<Service*> services_;
};
