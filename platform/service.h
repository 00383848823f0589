// Asynchronous facilities (the save writer, web requests, ads, game services, notifications,
// share) all have one shape: the frame loop pumps each service once a frame, and whatever has
// finished is answered there through the caller's callback, so game code stays on one thread.
#pragma once

#include <vector>

class Service {
public:
    virtual ~Service() = default;
    // Moves the service's work along and delivers what has finished, on the frame loop.
    virtual void Pump() = 0;
};

// The services of one engine, pumped in the order they were added.
class Services {
public:
    void Add(Service& service) { services_.push_back(&service); }
    void Remove(Service& service) { std::erase(services_, &service); }
    void PumpAll() {
        for (Service* service : services_)
            service->Pump();
    }

private:
    std::vector<Service*> services_;
};
