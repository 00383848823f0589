/*
 * Take opens the lock file and asks flock for an exclusive hold without waiting; handle_ keeps the
 * descriptor open, and the lock with it, until the destructor closes it.
 */
#include "platform/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

DataFolderLock::~DataFolderLock() {
    if (handle_ >= 0) ::close(handle_);
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& folder, std::string& why) {
    const std::string path = Files::Join(folder, kFileName);
    // Closed at exec: the window program the game may become takes the folder's lock again.
    const int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        why = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return Outcome::Unlockable;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        // Kept before the close, which may change errno and with it the outcome and the message.
        const int error = errno;
        ::close(handle);
        if (error == EWOULDBLOCK) {
            why = "the data folder " + folder + " is in use by another game";
            return Outcome::InUse;
        }
        why = "cannot lock " + path + ": " + std::strerror(error);
        return Outcome::Unlockable;
    }
    // An earlier lock goes only once the new one is held, so a Take that fails leaves it in place.
    if (handle_ >= 0) ::close(handle_);
    handle_ = handle;
    return Outcome::Taken;
}
