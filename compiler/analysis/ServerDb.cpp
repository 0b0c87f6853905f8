/*
 * Answers whether a server variable exists, with usable_ as a one-way switch. A failed opening or
 * a lost server clears it, and from then on Exists returns false without touching the database.
 */
#include "compiler/analysis/ServerDb.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/TranslationContext.h"

#include <exception>

namespace analysis {
namespace {

void ReportServerNotRunning() {
    frontend::ReportError(frontend::Error(frontend::MessageId::ServerNotRunning));
}

} // namespace

ServerDb::ServerDb() : database_(std::make_unique<common::VLServerDB>()) {
    try {
        database_->Open(ClientSiteName, ServerName);
    } catch (const std::exception&) {
        // No site, no answer, or memory exhausted by the layouts.
        usable_ = false;
    }
    if (!usable_) {
        ReportServerNotRunning();
    }
}

ServerDb::~ServerDb() {
    database_->Close();
}

bool ServerDb::Exists(int prefixKind, std::uint32_t number) {
    if (!usable_) {
        return false;
    }
    // Only a lost server is handled here; any other exception passes on to the caller.
    try {
        return database_->Exists(common::DbVarKindOfPrefix(prefixKind), number) != 0;
    } catch (const common::VLServerTable::ServerNotFoundError&) {
        usable_ = false;
        ReportServerNotRunning();
        return false;
    }
}

} // namespace analysis
