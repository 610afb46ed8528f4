// SPDX-License-Identifier: MIT
#pragma once

// Files and disks that refuse the program whoever runs it, the superuser too; what
// permissions refuse an ordinary user is met as one (tests/support/ordinary_user.h).
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/fs.h>
#endif

namespace tandrel::testing {

// The immutable attribute: nobody, the superuser included, may change, empty or remove
// the file while it is set. It needs the right to set it and a file system that keeps
// it; `set()` says whether it could. Cleared again when the guard goes, so that the
// temporary folder can be removed.
class ImmutableFile {
public:
    explicit ImmutableFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~ImmutableFile()
    {
        if (set_)
            change(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool set() { return set_ = change(true); }

private:
    bool change(bool immutable) const
    {
#if !defined(__linux__)
        (void)immutable;
        return false;
#else
        const int descriptor = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool changed = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (changed) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            changed = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return changed;
#endif
    }

    std::filesystem::path path_;
    bool set_ = false;
};

// While it lives, no file of this process may grow by a single byte: every write fails
// as it would on a full disk (with "file too large" rather than "no space left").
class NoRoomOnDisk {
public:
    NoRoomOnDisk()
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = ::getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit none = previous_;
        none.rlim_cur = 0;
        active_ = active_ && ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~NoRoomOnDisk()
    {
        if (active_)
            ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    NoRoomOnDisk(const NoRoomOnDisk&) = delete;
    NoRoomOnDisk& operator=(const NoRoomOnDisk&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace tandrel::testing
