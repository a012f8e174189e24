#pragma once
// One running game owns a save store. Two games on one store would each
// keep their own money and write it back over the other's, so the second is
// refused. The lock is the system's, on a file beside the store, so it goes
// when its owner ends, however it ends: a killed game never locks a folder
// for good.
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

struct StoreLockTaking;

class StoreLock {
public:
    enum class Outcome {
        Owned,       // the lock is ours until this object goes
        InUse,       // another process owns the store
        Unavailable  // no lock could be made (a folder we may not write, ...)
    };

    // Locks the store file's folder for it: "<store>.lock" holds the owner's
    // process id, for the message a second game gives.
    static StoreLockTaking take(const std::filesystem::path& store_file);

    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

private:
    explicit StoreLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

struct StoreLockTaking {
    StoreLock::Outcome outcome = StoreLock::Outcome::Unavailable;
    std::optional<StoreLock> lock;  // set when Owned
    std::string problem;            // what to tell the player otherwise
};

}  // namespace zw
