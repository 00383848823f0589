// Looking things up in a graph that the reader built.
#include <algorithm>

#include "platform/nrbf/nrbf.h"

namespace nrbf {

std::optional<size_t> ClassInfo::MemberIndex(std::string_view member, size_t expectedAt) const {
    if (expectedAt < memberNames.size() && memberNames[expectedAt] == member) return expectedAt;
    const auto found = std::find(memberNames.begin(), memberNames.end(), member);
    if (found == memberNames.end()) return std::nullopt;
    return static_cast<size_t>(found - memberNames.begin());
}

const Object* Graph::Find(int32_t id) const {
    const auto found =
        std::lower_bound(objectIds.begin(), objectIds.end(), std::pair<int32_t, size_t>(id, 0));
    return found == objectIds.end() || found->first != id ? nullptr : &objects[found->second];
}

const Object* Graph::Resolve(const Value& value) const {
    if (const auto* reference = std::get_if<Reference>(&value.content)) return Find(reference->id);
    if (const auto* nested = std::get_if<Inline>(&value.content)) return &objects[nested->object];
    return nullptr;
}

std::string Error::ToString() const {
    return "byte " + std::to_string(offset) + ": " + message;
}

}  // namespace nrbf
