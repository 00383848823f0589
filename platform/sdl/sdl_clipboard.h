// The desktop's clipboard through SDL (its video part must be running).
#pragma once

#include "platform/clipboard.h"

class SdlClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> Text() const override;
};
