#pragma once
// "Дополнительно": the sheet of the "Файлы" and "Параметры" pages. Its "OK" keeps the batch and the numbering;
// its cancel empties the batch.

#include "studio/shell/services/PrintSettings.h"

#include <QDialog>
#include <string>
#include <vector>

class QTabWidget;

namespace studio {

class CDlgPrintFiles;
class CDlgPrintParamEx;

class CDlgPrintParams : public QDialog {
    Q_OBJECT
public:
    CDlgPrintParams(PrintSettings& settings, const std::vector<std::string>& projectFiles, QWidget* parent = nullptr);

    CDlgPrintFiles* GetFilesPage() const { return files_; }
    CDlgPrintParamEx* GetParamsPage() const { return params_; }
    QTabWidget* GetTabs() const { return tabs_; }

    void accept() override;
    void reject() override;

private:
    PrintSettings& settings_;
    QTabWidget* tabs_;
    CDlgPrintFiles* files_;
    CDlgPrintParamEx* params_;
};

} // namespace studio
