/*
 * Exports the client factory under an unmangled name, for lookup by string.
 */
#include "platform/curl/web_client_module.h"

#include <new>

#include "platform/curl/curl_http.h"

extern "C" __attribute__((visibility("default"))) Http* ZumblyNewWebClient() {
    return new (std::nothrow) CurlHttp();
}
