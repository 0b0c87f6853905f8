#pragma once
// The model of the cross-reference tool: has the project search server parse the project, fills the search-area
// tree with the programs and their procedures, functions and algoblocks, and on every refresh gathers, for the
// checked object kinds and units, every reference the server reports, keyed by the referenced object's name.

#include "interfaces/IVLSeeker.h"
#include "platform/com/ComPtr.h"
#include "studio/xref/CheckTree.h"
#include "studio/xref/KindRecord.h"
#include "studio/xref/ObjectNameOrder.h"
#include "studio/xref/ReferenceRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace studio {

class XrefProject;

class CReferenceCollector {
public:
    using Results = std::map<std::string, std::vector<ReferenceRecord>, ObjectNameOrder>;

    // Creates the search server; without it every query finds nothing.
    explicit CReferenceCollector(XrefProject& project);
    CReferenceCollector(XrefProject& project, com::ComPtr<IVLSeeker> server);
    virtual ~CReferenceCollector();

    void SetSearchAreaTree(CheckTree* tree) { searchArea_ = tree; }
    void SetObjectKindTree(CheckTree* tree) { objectKinds_ = tree; }
    void SetDuplicateKindTree(CheckTree* tree) { duplicateKinds_ = tree; }

    bool HasServer() const { return static_cast<bool>(server_); }
    // Saves the project and has the server parse it; false without a server or when some source had errors.
    bool UpdateProjectInfo();
    // Rebuilds the search-area tree from the server's programs; false when the server reports none or cannot
    // describe one of them.
    bool FillSearchArea();
    // Gathers the references of the checked kinds in the checked units; in duplicate mode only those of objects
    // referenced more than once in a checked duplicate kind's way.
    bool Collect(bool duplicateMode);

    const Results& GetResults() const { return results_; }

private:
    struct ProgramUnitLists {
        std::vector<std::uint32_t> procedures;
        std::vector<std::uint32_t> functions;
        std::vector<std::uint32_t> algoblocks;
    };
    struct UnitInfo {
        std::string name;
        std::string file;
        // The name's one copy among the collection's names: equal names, equal pointers.
        const std::string* interned = nullptr;
        // Among the checked names of the search area.
        bool checked = false;
    };
    // One reference as told apart from the others of its object.
    struct ReferenceKey {
        const std::string* object;
        const std::string* program;
        const std::string* unit;
        int pos1;
        int pos2;
        int written;
        bool operator==(const ReferenceKey&) const = default;
    };
    struct ReferenceKeyHash {
        std::size_t operator()(const ReferenceKey& key) const;
    };
    enum class Pass { DatabaseVariables, Variables, ArrayElements, Constants, FunctionCalls, AlgoblockCalls };
    static constexpr std::size_t PassCount = 6;
    // One reference of a family as the server reports it.
    struct PassItem {
        std::string name;
        ULONG type = 0;
        ULONG scope = 0;
        LONG written = 0;
        ULONG execNum = 0;
        std::string file;
        ULONG pos1 = 0;
        ULONG pos2 = 0;
        ULONG number = 0;
    };

    bool GetUnitInfo(std::uint32_t unitId, UnitInfo& info) const;
    void FillUnits(CheckTree::Item& program, const char* folder, ProgramUnitLists& lists,
                   std::vector<std::uint32_t> ProgramUnitLists::*list);
    void CollectUnit(std::uint32_t unitId, std::uint32_t programId);
    const UnitInfo* CachedUnitInfo(std::uint32_t unitId);
    std::vector<PassItem> FetchItems(Pass pass, std::uint32_t unitId) const;
    void RunPass(Pass pass, const KindRecord& kind, const std::vector<PassItem>& items, const UnitInfo& program,
                 const UnitInfo& unit);
    void AddReference(const std::string& name, ReferenceRecord&& record, const UnitInfo& program, const UnitInfo& unit);
    Results DuplicatesOnly() const;

    XrefProject& project_;
    com::ComPtr<IVLSeeker> server_;
    CheckTree* searchArea_ = nullptr;
    CheckTree* objectKinds_ = nullptr;
    CheckTree* duplicateKinds_ = nullptr;
    std::vector<KindRecord> kinds_;
    std::vector<std::int32_t> duplicateKindCodes_;
    std::set<std::string> checkedNames_;
    std::map<std::uint32_t, ProgramUnitLists> programs_;
    Results results_;
    // Every reference added since the last collection, under its object's name.
    std::unordered_set<ReferenceKey, ReferenceKeyHash> references_;
    // The references while they are collected, by name; ordered into the results at the end.
    std::unordered_map<std::string, std::vector<ReferenceRecord>> collected_;
    // The names and files of the units met in one collection.
    std::map<std::uint32_t, std::optional<UnitInfo>> unitInfos_;
    std::set<std::string> unitNames_;
};

} // namespace studio
