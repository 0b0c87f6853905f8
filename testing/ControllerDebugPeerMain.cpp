// velmor_controller_peer [options]: a controller serving the remote debug protocol until interrupted or
// terminated. Prints "listening on <port>" once it accepts connections.
//
//   --address <a>          address to listen on (127.0.0.1)
//   --port <n>             port (3490; 0 for a free one)
//   --folder <path>        where programs are exported to be loaded (a private temporary folder)
//   --frame-timeout <ms>   how long the rest of a frame may take (1000)
//   --cycle <ms>           pause between two cycles of the run in real time (100)
//   --no-directory <n>     answer directory n as unknown, as a run-time without archives does for 9
//   --message <text>       a journal message waiting from the start (UTF-8); may be repeated
//   --fault <code>:<kind>[:<number>[:<times>]]
//                          spoil the answers to a command: kind error (an error reply with the number), crc,
//                          echo, silent or drop; times defaults to every request

#include "testing/ControllerDebugPeer.h"
#include "testing/StopSignals.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

namespace {

struct FaultOption {
    std::uint16_t code;
    testing_peers::ControllerDebugPeer::Fault fault;
};

unsigned long Number(const std::string& text) {
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size()) {
        throw std::invalid_argument(text);
    }
    return value;
}

FaultOption ParseFault(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ':');) {
        parts.push_back(part);
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw std::invalid_argument(text);
    }
    using Kind = testing_peers::ControllerDebugPeer::FaultKind;
    const std::map<std::string, Kind> kinds = {{"error", Kind::ErrorReply},
                                               {"crc", Kind::WrongCrc},
                                               {"echo", Kind::WrongEcho},
                                               {"silent", Kind::Silent},
                                               {"drop", Kind::Drop}};
    const auto kind = kinds.find(parts[1]);
    if (kind == kinds.end()) {
        throw std::invalid_argument(text);
    }
    FaultOption option{static_cast<std::uint16_t>(Number(parts[0])), {kind->second, 0, -1}};
    if (parts.size() > 2) {
        option.fault.errorNumber = static_cast<std::uint16_t>(Number(parts[2]));
    }
    if (parts.size() > 3) {
        option.fault.times = static_cast<int>(Number(parts[3]));
    }
    return option;
}

} // namespace

int main(int argc, char** argv) {
    testing_peers::ControllerDebugPeer::Options options;
    options.port = testing_peers::ControllerDebugPeer::DefaultPort;
    std::uint32_t cycle = 100;
    std::vector<std::uint8_t> switchedOff;
    std::vector<std::string> messages;
    std::vector<FaultOption> faults;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (i + 1 >= argc) {
                throw std::invalid_argument(option);
            }
            const std::string value = argv[++i];
            if (option == "--address") {
                options.address = value;
            } else if (option == "--port") {
                options.port = static_cast<std::uint16_t>(Number(value));
            } else if (option == "--folder") {
                options.workFolder = value;
            } else if (option == "--frame-timeout") {
                options.frameTimeout = static_cast<int>(Number(value));
            } else if (option == "--cycle") {
                cycle = static_cast<std::uint32_t>(Number(value));
            } else if (option == "--no-directory") {
                switchedOff.push_back(static_cast<std::uint8_t>(Number(value)));
            } else if (option == "--message") {
                messages.push_back(value);
            } else if (option == "--fault") {
                faults.push_back(ParseFault(value));
            } else {
                throw std::invalid_argument(option);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "velmor_controller_peer: bad argument " << error.what() << "\n"
                  << "usage: velmor_controller_peer [--address a] [--port n] [--folder path] [--frame-timeout ms]"
                     " [--cycle ms] [--no-directory n] [--message text] [--fault code:kind[:number[:times]]]\n";
        return 2;
    }
    // Before any thread starts.
    const testing_peers::StopSignals signals;
    try {
        testing_peers::ControllerDebugPeer peer(options);
        peer.Runtime().SetCyclePeriod(cycle);
        for (const std::uint8_t directory : switchedOff) {
            peer.Runtime().Files().SwitchOff(directory);
        }
        for (const std::string& message : messages) {
            peer.Runtime().PostJournalMessage(message);
        }
        for (const FaultOption& fault : faults) {
            peer.SetFault(fault.code, fault.fault);
        }
        peer.Start();
        std::cout << "listening on " << peer.Port() << std::endl;
        signals.Wait();
    } catch (const std::exception& error) {
        std::cerr << "velmor_controller_peer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
