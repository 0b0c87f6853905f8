#pragma once
// Refills the registry's server lists from the SCADA server's database "ZOZ" as the table store keeps it: the
// variables of the five groups (table group 2) and their attributes, the fields of each variable table with the
// attribute numbers the attribute maps give them (table group 3, tables 30 to 34). A load that cannot reach the
// database leaves the registry as it was and makes the unavailable-server report.

#include "studio/debugging/SourceReports.h"
#include "studio/debugging/VariableRegistry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace debugging {

class TableStoreFile;

class ServerByCom {
public:
    static constexpr const char* DatabaseName = "ZOZ";
    static constexpr const char* NotLoadedText = "Не загружен сервер БД.";

    // The file in which the table store keeps a named server database; empty when it keeps none.
    using DatabaseLocator = std::function<std::string(const std::string& name)>;

    ServerByCom(CVariableList& registry, DatabaseLocator locator, SourceReports reports);

    int LoadVariableLists();
    int LoadAttributeLists();
    int AreServerListsLoaded() const { return serverListsLoaded_; }
    int AreAttributeListsLoaded() const { return attributeListsLoaded_; }
    // Quiet reports come as a message box instead of the dialog; the checks of the diagram editor ask for it.
    void SetQuiet() { quiet_ = 1; }

    static std::string TypeLetter(std::int32_t typeCode);

private:
    // Opens the server's database; false after the unavailable-server report.
    bool OpenServerDatabase(TableStoreFile& file);
    void ReportUnavailable();

    CVariableList& registry_;
    DatabaseLocator locator_;
    SourceReports reports_;
    int quiet_ = 0;
    int serverListsLoaded_ = 0;
    int attributeListsLoaded_ = 0;
    bool dialogAllowed_ = true;
};

} // namespace debugging
