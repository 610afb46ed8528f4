// SPDX-License-Identifier: MIT
#pragma once

// The cases whose point is a right the user has not got. Permissions do not stop the
// superuser, and CI runs the tests as one: there such a case runs as the ordinary user
// "nobody". Where the tests run as an ordinary user already, nothing changes.
#include <algorithm>
#include <filesystem>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace tandrel::testing {

constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

inline bool runningAsSuperuser()
{
    return ::geteuid() == 0;
}

// While it lives, the calling thread is the ordinary user (real, effective and file-system
// user and group, no supplementary group), and so is every thread it starts meanwhile,
// such as a window's run.
//
// Only the calling thread: glibc's setresuid() and its kin change every thread of the
// process, by a signal that interrupts each one, so the watchdog, the toolkit's threads
// and whatever a thread was doing at that moment would change user under it. The kernel
// keeps the user per thread, and the system calls made directly change the caller's
// alone. The saved user and group stay the superuser's, which is what lets the thread
// take its rights back when the case ends; the process is made dumpable again then, as
// any change of user leaves it not. A thread started meanwhile stays the ordinary user
// for its life: a case starts none that outlives it.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (!runningAsSuperuser()) {
            active_ = true;
            return;
        }
        ::getresuid(&user_[0], &user_[1], &user_[2]);
        ::getresgid(&group_[0], &group_[1], &group_[2]);
        groups_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups_.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(groups_.size()), groups_.data()), 0)));
        changed_ = true;
        active_ = ::syscall(SYS_setgroups, 0, nullptr) == 0
                  && ::syscall(SYS_setresgid, kOrdinaryGroup, kOrdinaryGroup, -1) == 0
                  && ::syscall(SYS_setresuid, kOrdinaryUser, kOrdinaryUser, -1) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (!changed_)
            return;
        ::syscall(SYS_setresuid, user_[0], user_[1], user_[2]);
        ::syscall(SYS_setresgid, group_[0], group_[1], group_[2]);
        ::syscall(SYS_setgroups, groups_.size(), groups_.data());
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Whether the thread is an ordinary user now.
    bool active() const { return active_; }

private:
    bool changed_ = false;
    bool active_ = false;
    uid_t user_[3] = {};
    gid_t group_[3] = {};
    std::vector<gid_t> groups_;
};

// For a program started as the ordinary user: called in the child between fork and
// exec, where only system calls are safe, it makes the child that user for good (saved
// user and group too, so that the program cannot take the superuser's rights back).
// Nothing where the tests do not run as the superuser. False if a step failed; the
// child should then end at once.
inline bool becomeOrdinaryUserForGood() noexcept
{
    if (::geteuid() != 0)
        return true;
    return ::syscall(SYS_setgroups, 0, nullptr) == 0
           && ::syscall(SYS_setresgid, kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) == 0
           && ::syscall(SYS_setresuid, kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) == 0;
}

// Under the superuser, gives `path` to the ordinary user, so that what a case sets (a
// mode) stands in that user's way, and not who owns it. True where the tests do not run
// as the superuser.
inline bool handToOrdinaryUser(const std::filesystem::path& path)
{
    return !runningAsSuperuser() || ::lchown(path.c_str(), kOrdinaryUser, kOrdinaryGroup) == 0;
}

}  // namespace tandrel::testing
