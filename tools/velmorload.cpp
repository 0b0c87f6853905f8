// velmorload [--address A] [--port N] FOLDER
// Loads a controller-database folder into a controller through the registered remote debugger
// "Tamo.VelmorNetProbe", as the IDE's system-database load does: the record files and "log_name.cfg", the event
// dictionaries, and the trend configuration "trendcfg.xml" with its document type "tamo_db.dtd" into the archive
// directory. Then prints what the controller's archive directory holds, one "NAME SIZE" a line, so that the load
// can be checked against the folder. Exits with 0 on success, 1 when the load failed and 2 on a bad command line.

#include "common/Installation.h"
#include "interfaces/IVLDebuggerSettings.h"
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"
#include "netprobe/protocol/TcpConnection.h"
#include "netprobe/protocol/TcpConnectionStream.h"
#include "platform/com/Bstr.h"
#include "platform/com/Com.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/CodePage.h"
#include "tools/ServerCreation.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace {

constexpr int Loaded = 0;
constexpr int Failed = 1;
constexpr int BadArguments = 2;
constexpr std::uint8_t ArchiveDirectory = 9;

struct Options {
    std::string address = "127.0.0.1";
    std::uint16_t port = 3490;
    std::string folder;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--address" || word == "--port") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (word == "--address") {
                options.address = value;
            } else {
                unsigned port = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
                if (error != std::errc() || end != value.data() + value.size() || port > 65535) {
                    return std::nullopt;
                }
                options.port = static_cast<std::uint16_t>(port);
            }
        } else if (options.folder.empty() && !word.starts_with("--")) {
            options.folder = word;
        } else {
            return std::nullopt;
        }
    }
    return options.folder.empty() ? std::nullopt : std::optional(options);
}

std::string LastError() {
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, &error) != S_OK || !error) {
        return "no description";
    }
    BSTR description = nullptr;
    error->GetDescription(&description);
    return com::Bstr::Attach(description).ToUtf8();
}

int Load(const Options& options) {
    tools::ServerCreation creation("Tamo.VelmorNetProbe", "VelmorNetProbe.so");
    com::ComPtr<IVLDebuggerSettings> settings;
    if (FAILED(creation.Create(settings))) {
        std::fprintf(stderr, "velmorload: %s\n", creation.FailureText().c_str());
        return Failed;
    }
    if (FAILED(settings->Connect(com::Bstr::FromUtf8(options.address).Get(), options.port)) ||
        FAILED(settings->LoadSystemDb(com::Bstr::FromUtf8(options.folder).Get()))) {
        std::fprintf(stderr, "velmorload: %s\n", LastError().c_str());
        return Failed;
    }
    settings->Disconnect();

    netprotocol::TcpConnection connection;
    if (!connection.Connect(options.address, options.port)) {
        std::fprintf(stderr, "velmorload: the controller does not answer again\n");
        return Failed;
    }
    netprotocol::TcpConnectionStream stream(connection);
    netprotocol::RemoteDebuggerProtocolClient client(stream);
    for (const std::string& name : client.ListDirectory(ArchiveDirectory)) {
        const std::string shown = win::OemToUtf8(name);
        std::printf("%s %u\n", shown.c_str(), client.GetFileInfo(ArchiveDirectory, name).size);
    }
    return Loaded;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: velmorload [--address A] [--port N] FOLDER\n");
        return BadArguments;
    }
    common::PrepareInstalledHome("velmorload");
    CoInitialize(nullptr);
    int status = Failed;
    try {
        status = Load(*options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmorload: %s\n", failure.what());
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
