// Looking up a row of one of the maker's tables (scenes, encodings) by the name the command
// line gives, and listing the names for its usage line.
#pragma once

#include <string>
#include <vector>

namespace clips {

template <class Row>
const Row* FindNamed(const std::vector<Row>& rows, const std::string& name) {
    for (const Row& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

template <class Row>
std::string NamesOf(const std::vector<Row>& rows) {
    std::string names;
    for (const Row& row : rows)
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

}  // namespace clips
