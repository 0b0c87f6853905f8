#pragma once
// The controller database of a translation: the record files of the project's controller-database folder (the
// "path" key of the project file). The translator needs the record counts alone, so it reads the files and
// leaves the channel values to the debugger.

#include "common/VLControllerDB.h"
#include "compiler/analysis/SysDatabase.h"

#include <memory>
#include <string>

namespace analysis {

class ControllerDb : public SysDatabase {
public:
    // Reads the folder; when that fails, reports ControllerDbUnavailable without position and stays without database.
    explicit ControllerDb(const std::string& folder);

    bool Exists(int prefixKind, std::uint32_t number) override;
    bool IsLoaded() const { return database_ != nullptr; }

private:
    std::unique_ptr<common::VLControllerDB> database_;
};

} // namespace analysis
