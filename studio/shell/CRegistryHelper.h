#pragma once
// Whether the SCADA system is installed beside the IDE: its install key with the value "PathInstall". Without
// it the IDE works standalone. Callers make one where they need the answer; nothing is cached.

#include <cstdint>
#include <string>

namespace studio {

class CRegistryHelper {
public:
    // The processor architecture codes the system reports.
    static constexpr std::uint16_t ArchitectureAmd64 = 9;
    static constexpr std::uint16_t ArchitectureOther = 0xFFFF;

    // For the architecture this system reports as native.
    CRegistryHelper();
    explicit CRegistryHelper(std::uint16_t nativeArchitecture);
    virtual ~CRegistryHelper() = default;

    // True when the install key cannot be opened or lacks "PathInstall", whatever type and contents it has.
    bool IsStandalone() const;

    const std::string& GetKeyPath() const { return keyPath_; }

    static std::uint16_t NativeArchitecture();

private:
    std::string keyPath_;
    std::string valueName_ = "PathInstall";
};

} // namespace studio
