#pragma once
// Runs the part of a test that file permissions must bind as a user they bind. The superuser, as whom CI runs the
// tests, runs it in a child process that first gives up its privileges for the user and group "nobody" (65534), to
// whom the folder the part works in is handed first; anyone else runs it in place. The part's failures are the
// test's either way: the child prints them as the test would and tells that there were some by its exit status.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_peers {

inline void RunUnprivileged(const std::filesystem::path& folder, const std::function<void()>& part) {
    if (::geteuid() != 0) {
        part();
        return;
    }
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    ASSERT_EQ(::lchown(folder.c_str(), Nobody, NoGroup), 0) << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), Nobody, NoGroup), 0) << entry.path();
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0) {
            std::fprintf(stderr, "cannot become the unprivileged user\n");
            std::_Exit(2);
        }
        part();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an unprivileged user failed (wait status " << status << ")";
}

} // namespace testing_peers
