#pragma once
// Runs a shell command for a test: its exit status (-1 when it did not end normally) and what it wrote to
// standard output.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace testing_peers {

inline std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, output};
    }
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace testing_peers
