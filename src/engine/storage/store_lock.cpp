/*
 * Takes an exclusive lock on a file beside the store without waiting, then either records this
 * process's id in it or reads the owner's id for the refusal. The open descriptor is the lock:
 * closing it lets go, so one StoreLock holds it at a time and a moved-from one holds -1.
 */
#include "engine/storage/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace zw {
namespace {

std::filesystem::path lock_file_of(const std::filesystem::path& store_file) {
    std::filesystem::path lock = store_file;
    // Appends to the file name, giving save.sqlite.lock; the / operator would name a child of the
    // store file.
    lock += ".lock";
    return lock;
}

// The owner writes its id just after it took the lock; a game that comes in
// between reads an empty file and says so rather than wait.
std::string owner_of(int descriptor) {
    char text[32] = {};
    const ssize_t got = ::pread(descriptor, text, sizeof text - 1, 0);
    // A failed read counts as empty, like a file without an id.
    std::string id(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id.empty() ? "whose process id is not written yet" : "pid " + id;
}

void write_owner(int descriptor) {
    const std::string id = std::to_string(::getpid()) + "\n";
    // Emptied first, because "42\n" written over "31337\n" would leave "42\n37\n".
    if (::ftruncate(descriptor, 0) != 0) return;
    // The id only names the owner in another game's message; the lock holds without it.
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, id.data(), id.size(), 0);
}

StoreLockTaking unavailable(const std::filesystem::path& lock, int error) {
    return {StoreLock::Outcome::Unavailable, std::nullopt,
            "cannot lock the save folder with " + lock.string() + ": " + std::strerror(error)};
}

}  // namespace

StoreLockTaking StoreLock::take(const std::filesystem::path& store_file) {
    const std::filesystem::path lock = lock_file_of(store_file);
    std::error_code ignored;
    // A failure here shows up in open() below, whose error reaches the message.
    std::filesystem::create_directories(lock.parent_path(), ignored);
    // There is no O_TRUNC, since the file may hold a running owner's id. O_CLOEXEC keeps a program
    // started by the game from inheriting the descriptor and holding the lock after the game ends.
    const int descriptor = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (descriptor < 0) return unavailable(lock, errno);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as close() may change errno.
        const int error = errno;
        if (error != EWOULDBLOCK) {
            ::close(descriptor);
            return unavailable(lock, error);
        }
        std::string owner = owner_of(descriptor);
        ::close(descriptor);
        return {Outcome::InUse, std::nullopt,
                "save folder " + store_file.parent_path().string() + " is in use by another zombie-waves (" +
                    owner + ")"};
    }
    write_owner(descriptor);
    return {Outcome::Owned, StoreLock(descriptor), {}};
}

StoreLock::StoreLock(StoreLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    // Moving onto itself would otherwise close the descriptor and keep its stale number.
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace zw
