#pragma once
// The print dialog's batch over the open project: its files are looked up, opened, activated and closed by the
// project manager, and printed through their documents' views.

#include "studio/shell/dialogs/PrintBatch.h"

namespace studio {

class CIdeProjectManager;

class ProjectPrintBatch : public PrintBatchHost {
public:
    explicit ProjectPrintBatch(CIdeProjectManager& projectManager) : projectManager_(projectManager) {}

    bool FindFile(const std::string& name) override;
    bool IsOpen(const std::string& name) override;
    bool Open(const std::string& name) override;
    void Activate(const std::string& name) override;
    PrintableDocument GetActiveDocument() override;
    void PrintActive() override;
    void Close(const std::string& name) override;
    void SaveAll() override;

private:
    CIdeProjectManager& projectManager_;
};

} // namespace studio
