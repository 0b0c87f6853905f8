// VelmorEngine: runs the station's programs in the current directory until it is asked to close (SIGTERM or
// SIGINT). Exit code 0 after a clean stop, 1 when the kernel could not start. The pause between cycles is
// taken from VELMOR_ENGINE_PERIOD_MS when that is set, so that tests can run cycles quickly. A fault nobody
// handles leaves "velmorengine.RPT" beside the program.

#include "common/ExecutePath.h"
#include "common/Installation.h"
#include "common/Logs.h"
#include "common/WriteCrashReport.h"
#include "engine/CWatchpost.h"
#include "engine/VLKernel.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Installed before main runs, taken away when the process ends.
const common::WriteCrashReport g_crashReport;

void OnCloseRequest(int) {
    kernel::VLKernel::RequestQuit();
}

std::string CurrentFolder() {
    std::string folder = std::filesystem::current_path().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    const kernel::CWatchpost watchpost;
    common::WriteKernelLog("===== ЗАПУСК ЯДРА VELMORА =====");
    for (const std::string& failure : common::Installation::OfThisProgram().PrepareHome()) {
        common::WriteKernelLog(failure);
    }
    struct sigaction action {};
    action.sa_handler = &OnCloseRequest;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    kernel::VLKernel::Settings settings;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += std::string(argv[i]) + ' ';
    }
    settings.transmitAttributes = commandLine.find("TransmitAttribOff") == std::string::npos;
    if (const char* period = std::getenv("VELMOR_ENGINE_PERIOD_MS")) {
        settings.period = std::chrono::milliseconds(std::strtol(period, nullptr, 10));
    }

    int exitCode = 1;
    {
        kernel::VLKernel kernel(settings);
        if (kernel.Init(CurrentFolder(), common::ExecutePath(nullptr).GetPath())) {
            kernel.RunMainCycle(watchpost);
            kernel.Shutdown();
            exitCode = 0;
        }
    }
    common::WriteKernelLog("===== ОСТАНОВ ЯДРА VELMORА =====");
    return exitCode;
}
