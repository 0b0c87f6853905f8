// The two exports of the library. Each table is built on the first call that succeeds and then kept, owned here,
// until the library is unloaded; a table that cannot be built is dropped, and the next call tries again.

#include "common/ProgramDataPath.h"
#include "tagmeta/ControllerDbVarAttrInfo.h"
#include "tagmeta/ServerDbVarAttrInfo.h"

#include <memory>

namespace {

std::unique_ptr<tagmeta::ControllerDbVarAttrInfo> controllerTable;
std::unique_ptr<tagmeta::ServerDbVarAttrInfo> serverTable;

// Empty when the data folder cannot be determined: then no file is looked for, least of all in the current
// folder.
std::string DataFolder() {
    common::ProgramDataPath path;
    path.Refresh();
    return path.GetPath();
}

// Nothing may leave an export: its callers know only a null table as failure.
template <class Table, class Build> VLTagMeta* Provide(std::unique_ptr<Table>& table, Build build) {
    if (table) {
        return table.get();
    }
    try {
        const std::string folder = DataFolder();
        if (folder.empty()) {
            return nullptr;
        }
        auto built = build(folder);
        if (built->IsLoaded()) {
            table = std::move(built);
        }
    } catch (...) {
        return nullptr;
    }
    return table.get();
}

} // namespace

extern "C" __attribute__((visibility("default"))) VLTagMeta* GetControllerDbVarAttrInfo() {
    return Provide(controllerTable, [](const std::string& folder) {
        return std::make_unique<tagmeta::ControllerDbVarAttrInfo>(folder + tagmeta::ControllerDbVarAttrInfo::DatabaseName);
    });
}

extern "C" __attribute__((visibility("default"))) VLTagMeta* GetServerDbVarAttrInfo() {
    return Provide(serverTable, [](const std::string& folder) {
        return std::make_unique<tagmeta::ServerDbVarAttrInfo>(folder + tagmeta::ServerDbVarAttrInfo::LinkDatabaseName,
                                                     folder + tagmeta::ServerDbVarAttrInfo::PropertyDatabaseName);
    });
}
