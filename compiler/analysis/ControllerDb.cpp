#include "compiler/analysis/ControllerDb.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/TranslationContext.h"

#include <exception>

namespace analysis {

ControllerDb::ControllerDb(const std::string& folder) : database_(std::make_unique<common::VLControllerDB>()) {
    try {
        database_->ReadFiles(folder);
    } catch (const std::exception&) {
        // A missing, broken or unreadable file, or memory exhausted by a huge count.
        database_.reset();
    }
    if (!database_) {
        frontend::ReportError(frontend::Error(frontend::MessageId::ControllerDbUnavailable));
    }
}

bool ControllerDb::Exists(int prefixKind, std::uint32_t number) {
    return database_ && database_->Exists(common::DbVarKindOfPrefix(prefixKind), number) != 0;
}

} // namespace analysis
