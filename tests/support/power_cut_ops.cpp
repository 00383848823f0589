/*
 * Mirrors each file written through it as two byte strings, flushed and cached, while doing the
 * same operations on the real disk. Write extends the cached bytes, Flush copies them to the
 * flushed ones, and Rename moves both to the new path. PowerOn numbers the operations and calls
 * Cut at the chosen one, which rewrites the real files from the mirror. A test can then start
 * again on the folder as the power cut left it.
 */
#include "tests/support/power_cut_ops.h"

#include <algorithm>
#include <fstream>

PowerCutOps::PowerCutOps(int cutAt, Tear tear) : cutAt_(cutAt), tear_(tear) {}

bool PowerCutOps::PowerOn() {
    if (cut_) return false;
    // With cutAt_ 2, operations 0 and 1 go through and the third brings the cut and fails itself.
    // The count starts at 0, so -1 never matches. After the cut it stands still.
    if (step_++ == cutAt_) {
        Cut();
        return false;
    }
    return true;
}

std::error_code PowerCutOps::Create(const std::string& path, int& handle) {
    std::lock_guard lock(mutex_);
    if (!PowerOn()) return Lost();
    // A file made before this fake saw it is on the disk as it is.
    Node node;
    // The flushed bytes must be taken before the real Create truncates the file. They stay in the
    // node, so a cut before the next flush can bring the old content back.
    if (const auto it = nodes_.find(path); it != nodes_.end()) {
        node.flushed = it->second.flushed;
        node.openHandles = it->second.openHandles;
    } else if (const auto bytes = Files::Read(path)) {
        node.flushed = *bytes;
    }
    if (const std::error_code error = real_.Create(path, handle)) return error;
    node.cached.clear();  // truncated
    ++node.openHandles;
    // Stored only once the real Create has succeeded; a failed one leaves the mirror as it was.
    nodes_[path] = std::move(node);
    handles_[handle] = path;
    return {};
}

std::error_code PowerCutOps::Write(int handle, std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end()) {
        Misuse("write to a handle that is not open");
        return Lost();
    }
    Node& node = nodes_[it->second];
    // Must come before the step check: CutNow may have cut with step_ equal to cutAt_, and the
    // real handle is closed by then.
    if (cut_) return Lost();
    if (step_ == cutAt_) {
        // The power goes half-way through the write: half of it reached the page cache.
        const auto half = bytes.first(bytes.size() / 2);
        real_.Write(handle, half);
        // The half, 5 of 10 bytes, has to be in the node before PowerOn cuts, because Cut works
        // out from the node what is left of the file.
        node.cached.insert(node.cached.end(), half.begin(), half.end());
        PowerOn();
        return Lost();
    }
    if (!PowerOn()) return Lost();
    if (const std::error_code error = real_.Write(handle, bytes)) return error;
    node.cached.insert(node.cached.end(), bytes.begin(), bytes.end());
    return {};
}

std::error_code PowerCutOps::Flush(int handle) {
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end()) {
        Misuse("flush of a handle that is not open");
        return Lost();
    }
    if (!PowerOn()) return Lost();
    if (const std::error_code error = real_.Flush(handle)) return error;
    Node& node = nodes_[it->second];
    // The whole cached content becomes durable, earlier writes included, and only if the real
    // flush succeeded.
    node.flushed = node.cached;
    return {};
}

std::error_code PowerCutOps::Close(int handle) {
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end()) {
        Misuse("close of a handle that is not open");
        return Lost();
    }
    if (!PowerOn()) return Lost();  // the cut closed it already
    // Closing does not flush: the cached bytes stay apart from the flushed ones, and a later cut
    // can still tear the file.
    --nodes_[it->second].openHandles;
    handles_.erase(it);
    return real_.Close(handle);
}

std::error_code PowerCutOps::Rename(const std::string& from, const std::string& to) {
    std::lock_guard lock(mutex_);
    // Checked ahead of PowerOn, so a wrong order is noted even when the power goes at this very
    // rename.
    if (const auto it = nodes_.find(from); it != nodes_.end()) {
        if (it->second.openHandles > 0) Misuse("rename of " + from + " while it is still open");
        if (it->second.cached != it->second.flushed)
            Misuse("rename of " + from + " before its bytes were flushed");
    }
    if (!PowerOn()) return Lost();
    if (const std::error_code error = real_.Rename(from, to)) return error;
    if (auto it = nodes_.find(from); it != nodes_.end()) {
        // Both versions move along, so data renamed without a flush is torn under its new name.
        // Open handles are pointed to that name too, or their next write would start an empty node
        // under the old one.
        nodes_[to] = std::move(it->second);
        nodes_.erase(from);
        for (auto& [handle, path] : handles_)
            if (path == from) path = to;
    } else {
        nodes_.erase(to);  // a file this fake never wrote took its place
    }
    return {};
}

std::error_code PowerCutOps::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!PowerOn()) return Lost();
    if (const std::error_code error = real_.Remove(path)) return error;
    nodes_.erase(path);
    return {};
}

void PowerCutOps::CutNow() {
    std::lock_guard lock(mutex_);
    if (!cut_) Cut();
}

void PowerCutOps::Cut() {
    cut_ = true;
    // Handles are closed before the files are rewritten by path. Their entries stay in handles_,
    // so later calls on them fail as lost and are not noted as misuse.
    for (const auto& [handle, path] : handles_)
        real_.Close(handle);
    // The page cache is gone: the disk holds what the cut left of each file.
    for (const auto& [path, node] : nodes_) {
        // Nothing is pending here, and the real file already holds these bytes.
        if (node.cached == node.flushed) continue;
        const std::vector<uint8_t> left = AfterTheCut(node);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(left.data()),
                   static_cast<std::streamsize>(left.size()));
    }
}

std::vector<uint8_t> PowerCutOps::AfterTheCut(const Node& node) const {
    switch (tear_) {
        case Tear::DropAll:
            return node.flushed;
        case Tear::KeepAll:
            return node.cached;
        case Tear::KeepHalf: {
            // The cached bytes up to half their length, over what the disk held.
            std::vector<uint8_t> left = node.flushed;
            const size_t half = node.cached.size() / 2;
            // Never shrinks the old content: 10 flushed and 8 cached bytes leave 4 new ones
            // followed by the last 6 old ones, while 2 flushed and 8 cached leave just the 4 new.
            left.resize(std::max(left.size(), half));
            std::copy_n(node.cached.begin(), half, left.begin());
            return left;
        }
        case Tear::Garbage: {
            std::vector<uint8_t> left = node.cached;
            // Of 3000 bytes, 1000 to 1511 are overwritten; of 300, the range stops at the end and
            // covers 100 to 299. The length stays, and the values depend on the position alone, so
            // each run gives the same garbage.
            const size_t from = left.size() / 3, to = std::min(left.size(), from + 512);
            for (size_t i = from; i < to; ++i)
                left[i] = static_cast<uint8_t>(i * 131 + 7);
            return left;
        }
    }
    return node.flushed;
}
