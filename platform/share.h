// The system's share sheet: a subject, a text, a title and files attached by their paths. The
// files must be written before the request is made; the sheet reads them by path.
#pragma once

#include <string>
#include <vector>

#include "platform/service.h"

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string title;
    std::vector<std::string> files;
};

class ShareSheet : public Service {
public:
    // Opens the sheet with the request; returns at once.
    virtual void Share(const ShareRequest& request) = 0;
};
