// The state of a converted algoblock on run times that keep it themselves: before the body the outputs and the
// locals are restored, one block of data words per data type, and after the body, where every RETURN lands, they
// are saved again. The run time keys each block by the algoblock's number, the instance number in the algoblock's
// first input and the block's slot code.

#include "common/InstructionSet.h"
#include "compiler/analysis/AlgoblockStateInfoAnalyzer.h"
#include "compiler/analysis/AlgoblockToFunctionConverter.h"
#include "compiler/codegen/CodeGenerator.h"

#include <algorithm>
#include <utility>

namespace codegen {

namespace {

namespace Type = frontend::DataType;

// The slot codes of the outputs are their VARIANT types; those of the locals are kept apart from every one of
// them, since twice a VARIANT type may equal another (twice VT_I2 is VT_R4).
constexpr std::uint32_t LocalSlotBase = 0x100;

using Block = CodeImage::SixDwords;
// Groups by VARIANT type, then by data type, the order in which the blocks are saved.
using BlockGroups = std::map<std::pair<std::uint32_t, int>, Block>;

void EmitBlock(CodeImage& image, std::uint16_t code, const Block& block) {
    image.EmitTicCode(code);
    image.EmitPatchableBlock(block);
}

} // namespace

void CodeGenerator::GenerateAlgoblockBody(frontend::Function& node, const UnitRecord& function) {
    const std::optional<std::uint16_t> number = converter_->UnitNumber(IdentifierName(node.name.get(), node));
    auto* body = NodeCast<frontend::StatementBlock>(node.body.get());
    if (!number || body == nullptr) {
        Fail(node);
    }
    // Цел64 has no VARIANT type of its own in the code; its blocks take VT_I8 so that they never share the slot of
    // the Цел32 ones.
    const auto stateType = [&node](int dataType) -> std::uint32_t {
        if (dataType == Type::Integer64) {
            return VT_I8;
        }
        const std::optional<VARTYPE> varType = DataTypeToVarType(dataType);
        if (!varType) {
            Fail(node);
        }
        return *varType;
    };
    const std::uint32_t instanceCell = function.inputs.empty() ? 0 : function.inputs.front().offset;

    // The outputs of one type lie together, so each type is one range.
    std::map<int, std::pair<std::uint32_t, std::uint32_t>> outputRanges;
    for (const Parameter& output : function.outputs) {
        const auto [range, added] =
            outputRanges.try_emplace(output.dataType, output.offset, output.offset + output.size);
        if (!added) {
            range->second.first = std::min(range->second.first, output.offset);
            range->second.second = std::max(range->second.second, output.offset + output.size);
        }
    }
    BlockGroups outputs;
    for (const auto& [dataType, range] : outputRanges) {
        const std::uint32_t varType = stateType(dataType);
        const Block block{*number, varType, instanceCell, varType, range.first, range.second - range.first};
        EmitBlock(image_, tic::LOAD_BLOCK, block);
        outputs.emplace(std::pair{varType, dataType}, block);
    }

    // Each group of locals is restored before its cells get their initial values: a local with one starts every
    // call with it, as in any function, while the others carry their state from call to call.
    BlockGroups locals;
    analysis::AlgoblockStateInfoAnalyzer analyzer(*converter_);
    node.Accept(analyzer);
    if (const analysis::AlgoblockStateInfoAnalyzer::StateVariables* variables = analyzer.GetStateVariables(&node)) {
        for (const auto& [dataType, declarations] : *variables) {
            const std::uint32_t varType = stateType(dataType);
            const std::uint32_t start = top_;
            Block block{*number, LocalSlotBase + 2 * varType, instanceCell, varType, start, 0};
            image_.EmitTicCode(tic::LOAD_BLOCK);
            const std::size_t restore = image_.EmitPatchableBlock(block);
            for (frontend::Node* declaration : declarations) {
                declaration->Accept(*this);
            }
            block[5] = top_ - start;
            if (!image_.PatchBlock(restore, block)) {
                Fail(node);
            }
            locals.emplace(std::pair{varType, dataType}, block);
        }
    }

    // The locals have their cells already.
    std::unique_ptr<frontend::VariableDeclarationList> declared =
        std::exchange(body->variables, std::make_unique<frontend::VariableDeclarationList>());
    try {
        body->Accept(*this);
    } catch (...) {
        body->variables = std::move(declared);
        throw;
    }
    body->variables = std::move(declared);

    for (const auto& [group, block] : locals) {
        if (block[5] != 0) {
            EmitBlock(image_, tic::SAVE_BLOCK, block);
        }
    }
    for (const auto& [group, block] : outputs) {
        EmitBlock(image_, tic::SAVE_BLOCK, block);
    }
}

} // namespace codegen
