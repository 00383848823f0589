// The web client module's one entry point: the executable loads the module (and libcurl with
// it) only when a run reaches the network, and asks it for a client by this name.
#pragma once

#include "platform/http.h"

// A new web client on libcurl, owned by the caller; null when curl cannot be set up.
using WebClientMaker = Http* (*)();
inline constexpr const char* kWebClientMaker = "ZumblyNewWebClient";
