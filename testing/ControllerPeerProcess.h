#pragma once
// The program velmor_controller_peer started for a test, so that the test can kill it with a signal the way a
// controller dies, and start it again on the same port. The process ends with the object at the latest.

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_peers {

class ControllerPeerProcess {
public:
    class StartFailed : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The program beside the tests' other programs (VELMOR_BIN), else in the working folder.
    static std::string Program() {
        const char* bin = std::getenv("VELMOR_BIN");
        return std::string(bin != nullptr ? bin : ".") + "/velmor_controller_peer";
    }

    // Starts the program with the arguments and returns once it listens.
    explicit ControllerPeerProcess(std::vector<std::string> arguments) {
        const std::string program = Program();
        arguments.insert(arguments.begin(), program);
        // Built before the fork: the child of a process with threads may only make async-signal-safe calls.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) {
            throw StartFailed("pipe");
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(output[1]);
        if (pid_ < 0) {
            close(output[0]);
            throw StartFailed("fork");
        }
        const std::string line = FirstLine(output[0]);
        close(output[0]);
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) != 0) {
            Kill();
            throw StartFailed("the peer said: " + line);
        }
        port_ = static_cast<std::uint16_t>(std::stoul(line.substr(prefix.size())));
    }
    ~ControllerPeerProcess() { Kill(); }
    ControllerPeerProcess(const ControllerPeerProcess&) = delete;
    ControllerPeerProcess& operator=(const ControllerPeerProcess&) = delete;

    std::uint16_t Port() const { return port_; }

    // Sends the signal and waits for the end; nothing when the process has already ended.
    void Kill(int signal = SIGKILL) {
        if (pid_ > 0) {
            kill(pid_, signal);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
    }
    // The wait status of the ended process.
    int Status() const { return status_; }

private:
    // The line the program prints once it listens; what there is when it ends before that.
    static std::string FirstLine(int descriptor) {
        std::string line;
        char c = 0;
        while (read(descriptor, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    std::uint16_t port_ = 0;
};

} // namespace testing_peers
