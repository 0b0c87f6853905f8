// A translated controller program in the debugger over a controller-database folder: a cycle of the main
// program, system variables and their attributes as the attribute table of VLTagMeta places them, internal
// variables, and numbers outside the tables.

#include "common/DllLoad.h"
#include "interfaces/VarAttrInfo.h"
#include "probe/tests/DebuggerFixture.h"

#include <optional>

namespace probetest {
namespace {

constexpr ULONG OwnValue = ~0u;

struct Attribute {
    std::int32_t number;
    std::int32_t offset;
    std::int32_t shift;
};

class ControllerRunTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        ASSERT_EQ(database->OpenControllerDB(B(folder.Path()).Get(), B("127.0.0.1").Get(), 0), S_OK) << TakeError();
        EXPECT_EQ(sink->Take(),
                  std::vector<std::string>{"notify Не задан IP-порт. Связь с сервером БД будет невозможна."});
        ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
        ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{3, 0x0101, 7}));
        ASSERT_EQ(debugger->Load(B(ProbeHome::Instance().Controller("Котельная") + ".out").Get()), S_OK) << TakeError();
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    }

    // The first attribute of the kind that the controller table types so, inside the record.
    static std::optional<Attribute> FindAttribute(common::DbVarKind kind, VARTYPE type) {
        const common::DllLoad library(VLTagMetaLibrary);
        const VLTagMeta* table =
            reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(GetControllerDbVarAttrInfoName))();
        if (table == nullptr) {
            return std::nullopt;
        }
        for (std::int32_t number = 0; number < 256; ++number) {
            const std::int32_t offset = table->GetOffset(static_cast<std::int32_t>(kind), number);
            if (table->GetType(static_cast<std::int32_t>(kind), number) == type && offset > 0 &&
                static_cast<std::size_t>(offset) < common::FindDbVarKind(kind)->recordSize) {
                return Attribute{number, offset, table->GetShift(static_cast<std::int32_t>(kind), number)};
            }
        }
        return std::nullopt;
    }

    ControllerFolderGuard folder;
};

TEST_F(ControllerRunTest, ACycleOfTheMainProgramEndsTheCycle) {
    const std::vector<std::string> restart = sink->Take();
    ASSERT_EQ(restart.size(), 2u);
    EXPECT_EQ(restart[0], "file Котельная.lg");
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"end", restart[0], restart[1]}));
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"end", restart[0], restart[1]}));
}

TEST_F(ControllerRunTest, SystemVariablesInsideTheirTablesOnly) {
    com::Variant value;
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 4, OwnValue, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_R4);
    ASSERT_EQ(variables->GetSystemVariableValue(0x300, 2, OwnValue, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_BOOL);
    // Record 2 holds 2 in every byte: its input bit (bit 2 of the flags) is 0, and the channel pass at the end of
    // the load inverted it, the inversion byte being set.
    EXPECT_EQ(value.Get().boolVal, 1);
    const std::vector<std::pair<ULONG, ULONG>> outside = {{0x200, 0}, {0x200, 5}, {0x300, 3},
                                                          {0x700, 1}, {0, 1},     {0x200, 0xFFFFFFFF}};
    for (const auto& [kind, number] : outside) {
        for (const ULONG attribute : {OwnValue, 0u, 5u}) {
            ASSERT_EQ(variables->GetSystemVariableValue(kind, number, attribute, value.Out()), S_OK);
            EXPECT_EQ(value.Type(), VT_EMPTY) << kind << " " << number << " " << attribute;
            EXPECT_EQ(variables->SetSystemVariableValue(kind, number, attribute, com::Variant(FLOAT{1}).Get()), S_OK);
        }
    }
}

TEST_F(ControllerRunTest, LogicalAttributeIsOneBitOfItsByte) {
    const std::optional<Attribute> attribute = FindAttribute(common::DbVarDiscreteInput, VT_BOOL);
    if (!attribute) {
        GTEST_SKIP() << "the attribute table has no logical attribute of a discrete input";
    }
    // Record 1 of the folder holds 1 in every byte after its first, record 2 holds 2.
    for (const std::uint32_t number : {1u, 2u}) {
        com::Variant value;
        ASSERT_EQ(variables->GetSystemVariableValue(0x300, number, attribute->number, value.Out()), S_OK);
        EXPECT_EQ(value.Type(), VT_BOOL);
        EXPECT_EQ(value.Get().boolVal, (number >> attribute->shift) & 1) << number;
    }
    // A second debugger shares the attribute tables, and releasing it leaves them to the first.
    com::ComPtr<IVLDebugger> other;
    ASSERT_EQ(CoCreateInstance(CLSID_VLDebugger, nullptr, CLSCTX_ALL, IID_IVLDebugger, other.VoidOut()), S_OK);
    other = nullptr;
    for (const SHORT set : {SHORT{1}, SHORT{0}, SHORT{-2}}) {
        ASSERT_EQ(variables->SetSystemVariableValue(0x300, 2, attribute->number, com::Variant(set).Get()), S_OK);
        com::Variant value;
        ASSERT_EQ(variables->GetSystemVariableValue(0x300, 2, attribute->number, value.Out()), S_OK);
        EXPECT_EQ(value.Get().boolVal, set != 0 ? 1 : 0);
    }
}

TEST_F(ControllerRunTest, InternalVariablesWithinTheirBanks) {
    ASSERT_EQ(variables->SetInternalVariableValue(160, 10240, com::Variant(FLOAT{3.5f}).Get()), S_OK);
    com::Variant value;
    ASSERT_EQ(variables->GetInternalVariableValue(160, 10240, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_R4);
    EXPECT_EQ(value.Get().fltVal, 3.5f);
    ASSERT_EQ(variables->SetInternalVariableValue(161, 3, com::Variant(SHORT{9}).Get()), S_OK);
    ASSERT_EQ(variables->GetInternalVariableValue(161, 3, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_BOOL);
    EXPECT_EQ(value.Get().boolVal, 1);
    // Numbers outside a bank, also those that are inside it once cut to 16 bits, and unknown kinds.
    for (const auto& [kind, number] :
         std::vector<std::pair<ULONG, ULONG>>{{160, 0}, {160, 10241}, {160, 65537}, {240, 1025}, {999, 1}}) {
        EXPECT_EQ(variables->SetInternalVariableValue(kind, number, com::Variant(FLOAT{1}).Get()), S_OK);
        ASSERT_EQ(variables->GetInternalVariableValue(kind, number, value.Out()), S_OK);
        EXPECT_EQ(value.Type(), VT_EMPTY) << kind << " " << number;
    }
    ASSERT_EQ(variables->GetInternalVariableValue(160, 1, value.Out()), S_OK);
    EXPECT_EQ(value.Get().fltVal, 0.0f) << "the write to 65537 did not land on element 1";
}

} // namespace
} // namespace probetest
