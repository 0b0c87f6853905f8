#pragma once
// A workstation for the kernel program, shared by its tests and its benchmark: a station folder under a home,
// the demo project translated into it, "ProgDesc.dat", and the kernel run as a child process in that folder.

#include "engine/ProgramListFile.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "testing/RunCommand.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kerneltest {

// The server database of the demo station. ДВ8, which the alarm diagram sets, is missing, so the kernel has to
// add it as a virtual variable.
inline const char* const StationServer = R"(
version 4 0 400 1
table 0x20001 1 "Аналоговые входы"
field 1 8 24 "Позиция"
field 65 4 4 "Значение"
row 1 "УРОВЕНЬ" 1.0
table 0x20002 2 "Аналоговые выходы"
field 1 8 24 "Позиция"
field 45 4 4 "Значение"
row 1 "КЛАПАН" 40
table 0x20003 3 "Дискретные входы"
field 1 8 24 "Позиция"
field 45 11 1 "Значение"
row 1 "АВАРИЯ" 1
row 2 "ТЕМНО" 0
table 0x20004 4 "Дискретные выходы"
field 1 8 24 "Позиция"
field 46 11 1 "Значение"
row 1 "НАСОС" 0
row 2 "СВЕТ" 1
table 0x20009 9 "Ручной ввод"
field 1 8 24 "Позиция"
field 11 4 4 "Значение"
row 1 "УСТАВКА" 55
)";

// The programs of the demo project.
inline const std::vector<std::string> DemoPrograms = {"Насосная", "Освещение", "Сигнализация", "Накопление"};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class KernelStation {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // `bin` is the folder of the built programs.
    KernelStation(std::filesystem::path home, std::string bin)
        : home_(std::move(home)), bin_(std::move(bin)), folder_(home_ / "station") {
        std::filesystem::create_directories(folder_);
        std::filesystem::create_directories(home_ / "SPC TAMO/Tamoplex/LOG");
    }
    ~KernelStation() {
        if (pid_ > 0) {
            Stop(true);
        }
    }
    KernelStation(const KernelStation&) = delete;
    KernelStation& operator=(const KernelStation&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    // The demo project of `examples` translated into the station folder; throws Error with the tools' output.
    void TranslateDemo(const std::filesystem::path& examples) const {
        std::filesystem::copy(examples / "demo", folder_, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().extension() == ".out") {
                std::filesystem::remove(entry.path());
            }
        }
        Translate("demo.fbp");
    }

    // The project file `project` of the station folder translated there, in a home with the default data folder;
    // throws Error with the tools' output.
    void Translate(const std::string& project) const {
        com::testing::InstallDefaultDataFolder(home_);
        std::filesystem::create_directories(home_ / "SPC TAMO/Tamoplex/LOG");
        const std::string environment = "VELMOR_HOME='" + home_.string() + "' '" + bin_;
        for (const char* module : {"VLCompiler.so", "VLShelf.so"}) {
            const auto [status, output] =
                testing_peers::RunCommand(environment + "/velmorreg' '" + bin_ + "/" + module + "' 2>&1");
            if (status != 0) {
                throw Error(output);
            }
        }
        const auto [translated, translation] =
            testing_peers::RunCommand(environment + "/velmorc' '" + (folder_ / project).string() + "' 2>&1");
        if (translated != 0) {
            throw Error(translation);
        }
    }

    // "ProgDesc.dat" naming the programs in order.
    void WriteProgramList(const std::vector<std::string>& names) const {
        kernel::ProgramListFile::Write((folder_ / "ProgDesc.dat").string(), names);
    }

    // Starts the kernel in the station folder with a pause of `periodMs` after each cycle.
    void Start(const char* argument = nullptr, const char* periodMs = "20") {
        pid_ = fork();
        if (pid_ < 0) {
            throw Error("cannot start the kernel");
        }
        if (pid_ == 0) {
            if (chdir(folder_.c_str()) != 0) {
                _exit(127);
            }
            setenv("VELMOR_ENGINE_PERIOD_MS", periodMs, 1);
            const std::string program = bin_ + "/velmorengine";
            execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    void Signal(int signal) const { kill(pid_, signal); }

    // The kernel's exit code, after SIGTERM when `close` is set; -1 when it did not end within 20 s or ended
    // by a signal.
    int Stop(bool close) {
        if (close) {
            kill(pid_, SIGTERM);
        }
        for (int i = 0; i < 2000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return -1;
    }

    std::string Log() const { return win::AnsiToUtf8(ReadFile(home_ / "SPC TAMO/Tamoplex/LOG/velmorengine.log")); }

private:
    std::filesystem::path home_;
    std::string bin_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
};

} // namespace kerneltest
