// One game per data folder. Two games on one folder would each write its own videos and money
// over the other's, so a game holds an advisory lock on a file of its own in the folder
// ("lock") for as long as it runs. The system lets the lock go when the process ends, however it
// ends (a crash, a kill, the power cut), so a lock is never left behind. Tools that only read the
// folder's files take no lock.
#pragma once

#include <string>

class DataFolderLock {
public:
    enum class Outcome {
        Taken,       // this process holds the folder
        InUse,       // another process holds it
        Unlockable,  // the lock file cannot be made or locked (a folder that cannot be written)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the folder, which is there; on any outcome but Taken, why gets one line
    // naming the folder or its lock file and what stands in the way.
    Outcome Take(const std::string& folder, std::string& why);

    // The name of the lock file in the folder.
    static constexpr const char* kFileName = "lock";

private:
    int handle_ = -1;
};
