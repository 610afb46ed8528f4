// SPDX-License-Identifier: MIT
#pragma once

// Files and folders that refuse the program. Permissions do not stop the superuser, and
// the tests may well run as one: each way of taking a right away says whether it bites
// here, so that a test skips rather than passes without having tried anything.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/fs.h>
#include <sys/fsuid.h>
#endif

namespace tandrel::testing {

inline bool runningAsSuperuser()
{
    return geteuid() == 0;
}

// While it lives, the file system judges this thread as the ordinary user "nobody", so
// that a superuser's test meets the permissions any user would. It changes nothing
// where the tests do not run as the superuser: there permissions bite already. Only
// Linux has a file-system user of its own; elsewhere it is never active.
class OrdinaryFileUser {
public:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNoGroup = 65534;

    OrdinaryFileUser()
    {
#if defined(__linux__)
        if (!runningAsSuperuser())
            return;
        previousGroup_ = static_cast<gid_t>(setfsgid(kNoGroup));
        previousUser_ = static_cast<uid_t>(setfsuid(kNobody));
        // setfsuid reports no failure of its own: asking with an id it cannot take
        // returns the one in force.
        active_ = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kNobody;
#endif
    }
    ~OrdinaryFileUser()
    {
#if defined(__linux__)
        if (!runningAsSuperuser())
            return;
        setfsuid(previousUser_);
        setfsgid(previousGroup_);
#endif
    }
    OrdinaryFileUser(const OrdinaryFileUser&) = delete;
    OrdinaryFileUser& operator=(const OrdinaryFileUser&) = delete;

    bool active() const
    {
        return active_;
    }

private:
    uid_t previousUser_ = 0;
    gid_t previousGroup_ = 0;
    bool active_ = false;
};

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
