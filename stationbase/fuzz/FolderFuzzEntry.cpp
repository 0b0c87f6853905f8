// libFuzzer entry over a controller-database folder as the editor opens it: the input is the five record files,
// AN_OUT, AN_INPUT, DIS_OUT, DIS_FV and HAND_INP, each a 16-bit length and that many bytes. The editor opens the
// folder, shows the page of every group and of the first variables of each kind with the attribute table of the
// tests, copies and pastes a variable, saves into a second folder and opens that one: the second load must give
// the records of the first.

#include "platform/ui/MessageService.h"
#include "stationbase/StationBasePresenter.h"
#include "stationbase/tests/FakeAttributeTable.h"
#include "testing/TemporaryFolder.h"
#include "testing/fuzz/FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace stationbase;

class SilentView : public StationBaseView {
public:
    void SetTitle(const std::string&) override {}
    void EnableDatabaseCommands(bool) override {}
    void ShowTree(const std::vector<TreeGroup>&) override {}
    void SelectRoot() override {}
    void RemoveVariables(int, std::size_t) override {}
    void AppendVariables(int, const std::vector<std::string>&) override {}
    void ShowPage(Page) override {}
    void ShowOptions(bool, bool) override {}
    void ShowCount(const std::string&, std::int64_t) override {}
    void ShowAttributes(const std::string&, const std::vector<AttributeRow>&) override {}
    void UpdateAttributeRow(std::size_t, const AttributeRow&) override {}
    std::string BrowseForDbFolder(bool) override { return {}; }
    std::optional<CreateDbRequest> AskNewDatabase() override { return std::nullopt; }
    bool WarnOfTypeChange() override { return true; }
};

constexpr std::size_t VariablesShown = 4;

std::vector<std::vector<std::uint8_t>> Records(CControllerDataBase& database) {
    std::vector<std::vector<std::uint8_t>> records;
    for (const KindInfo& kind : Kinds()) {
        for (std::size_t index = 0; index < database.RecordCount(kind.kind); ++index) {
            const auto record = database.GetRecord(kind.kind, static_cast<long long>(index));
            records.emplace_back(record.begin(), record.end());
        }
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing_peers::FuzzInput input(data, size);
    testing_peers::TemporaryFolder temporary;
    const auto folder = temporary / "db";
    std::filesystem::create_directory(folder);
    for (const KindInfo& kind : Kinds()) {
        const auto bytes = input.TakeVector(input.Number<std::uint16_t>());
        std::ofstream(folder / kind.fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    ui::ScriptedMessageService messages;
    ui::SetMessageService(&messages);
    SilentView view;
    stationbase_tests::FakeAttributeTable table;
    TamoVarAttrInfo attributes(&table);
    StationBasePresenter presenter(view, attributes);
    if (presenter.OpenDb(folder.string())) {
        for (const KindInfo& kind : Kinds()) {
            presenter.OnTreeSelChanged(kind.code, 0);
            for (std::size_t number = 1; number <= VariablesShown; ++number) {
                presenter.OnTreeSelChanged(kind.code, number);
                presenter.Copy();
                presenter.Paste();
                presenter.AttributeChanged(3, "1");
            }
        }
        const auto loaded = Records(presenter.Database());
        std::filesystem::create_directory(temporary / "copy");
        presenter.Database().SetFolder((temporary / "copy").string());
        presenter.Database().SaveAll();
        CControllerDataBase reread;
        reread.SetFolder((temporary / "copy").string());
        reread.LoadAll();
        if (Records(reread) != loaded) {
            std::abort();
        }
    }
    ui::SetMessageService(nullptr);
    return 0;
}
