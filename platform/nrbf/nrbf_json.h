// The record graph of an MS-NRBF stream as JSON, for maintainers looking into a save file.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/base/json_stream.h"
#include "platform/nrbf/nrbf.h"

namespace nrbf {

// Libraries, then the top-level records in stream order, written as they are visited. Records
// written in place appear inside the value they stand for; references are {"ref": id}; a run of
// nulls is {"nulls": count}.
void WriteJson(const Graph& graph, JsonStream& json);

}  // namespace nrbf
