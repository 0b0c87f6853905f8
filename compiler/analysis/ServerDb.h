#pragma once
// The SCADA server database of a translation, reached over DDE under the client site "VLCompiler" from the
// server "ZOZ". Each variable found is cached, so a variable used many times costs one exchange.

#include "common/VLServerDB.h"
#include "compiler/analysis/SysDatabase.h"

#include <memory>

namespace analysis {

class ServerDb : public SysDatabase {
public:
    static constexpr const char* ClientSiteName = "VLCompiler";
    static constexpr const char* ServerName = "ZOZ";

    // Opens the database; when the site cannot be opened or the server does not answer, reports ServerNotRunning
    // without position and is not usable.
    ServerDb();
    // Forgets the cached records; the database then closes the DDE site it opened.
    ~ServerDb() override;

    // A server that stops answering during the check reports ServerNotRunning once, so that the translation fails, and
    // the database is not usable from then on.
    bool Exists(int prefixKind, std::uint32_t number) override;
    bool IsUsable() const { return usable_; }

private:
    std::unique_ptr<common::VLServerDB> database_;
    bool usable_ = true;
};

} // namespace analysis
