// The data area of the code generator: its allocator, the constant area, the parameters of procedures and
// functions, the project variables in use, the type sizes and the lookups of names.

#include "common/CodeFileLimits.h"
#include "common/ValueTypes.h"
#include "compiler/analysis/SystemVariablePrefix.h"
#include "compiler/analysis/TamoVarAttrInfo.h"
#include "compiler/codegen/CodeGeneratorVisitors.h"
#include "compiler/codegen/OpcodeTables.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/SystemVariableKind.h"

#include <algorithm>
#include <map>

namespace codegen {

namespace Type = frontend::DataType;
namespace Kind = frontend::SystemVariableKind;

namespace {

// The VARIANT type of a project variable's value and of its initial value; Цел64 travels as a 32-bit integer.
std::optional<VARTYPE> GlobalVarType(int dataType) {
    // An empty result means the type has no VARIANT form, and both FindGlobalVariable and
    // FindGlobalArray then refuse the declaration.
    return dataType == Type::Integer64 ? std::optional<VARTYPE>(VT_I4) : CodeGenerator::DataTypeToVarType(dataType);
}

// These three types fit one data word, so VisitIntegerConstant keeps them in one pool: a Logical 1
// and an Integer16 1 share a cell.
bool IsSixteenBitConstant(const frontend::IntegerConstant& constant) {
    return constant.IsType(Type::Logical) || constant.IsType(Type::Integer8) || constant.IsType(Type::Integer16);
}

} // namespace

// A temporary carries its own offset and is never entered in locals_, so FindLocal reads the
// offset from the node and the fixed name does not have to be unique.
CodeGenerator::TempLocalVariable::TempLocalVariable(int dataType, std::uint32_t offset)
    : frontend::Variable(dataType, std::make_unique<frontend::Identifier>("_#tmp#_")), offset(offset) {}

// A program whose data the loader could not hold is refused where the data that overflows it is declared or used.
std::uint32_t CodeGenerator::AllocateWords(std::uint64_t count, const frontend::Node& at) {
    // Offsets and counts are in 16-bit words. The count arrives as 64 bits so that a huge one is
    // compared before it is narrowed. Subtracting start from the limit, rather than adding the
    // count to it, keeps the test free of overflow as long as top_ stays within the limit, which
    // this check preserves. With a limit of 100 and top_ at 90, a request for 10 words fits
    // exactly and one for 11 throws.
    const std::uint32_t start = top_;
    if (count > common::MaxLocalDataWords - start) {
        throw frontend::Error(frontend::MessageId::LocalDataTooLarge, at.pos1, at.pos2,
                              static_cast<long long>(common::MaxLocalDataWords));
    }
    top_ += static_cast<std::uint32_t>(count);
    // mark_ keeps the highest top_ reached here, so it still tells the space needed if top_ is
    // later set back to reuse cells.
    mark_ = std::max(mark_, top_);
    return start;
}

// The size is worked out first, so a type without a size fails before top_ moves.
std::uint32_t CodeGenerator::NewCell(int dataType, const frontend::Node& at) {
    return AllocateWords(DataTypeSize(dataType, at), at);
}

// The result is in 16-bit words, not bytes: an Integer32 gives 2 and a Real64 gives 4. A String
// counts as 2 words whatever its length; the space that a text itself needs comes from
// OperandSize.
std::uint32_t CodeGenerator::DataTypeSize(int dataType, const frontend::Node& at) {
    switch (dataType) {
    case Type::Logical:
    case Type::Integer8:
    case Type::Integer16:
    case Type::UnsignedByte:
    case Type::Word:
        return 1;
    case Type::String:
    case Type::Integer32:
    case Type::LongWord:
    case Type::Real32:
        return 2;
    case Type::Integer64:
    case Type::Real64:
        return 4;
    default:
        Fail(at);
    }
}

// Empty both for a type code that is not in the table and for one that is there but is not used as
// a VARIANT. Callers that must support such a type map it themselves first, as GlobalVarType does
// for Integer64.
std::optional<VARTYPE> CodeGenerator::DataTypeToVarType(int dataType) {
    const common::ValueType* type = common::FindDeclaredValueType(dataType);
    if (type == nullptr || type->use != common::ValueTypeUse::Variant)
        return std::nullopt;
    return type->varType;
}

// The reverse lookup reports an unknown VARIANT type as Type::None instead of failing, so the
// caller has to test for it.
int CodeGenerator::VarTypeToDataType(int varType) {
    const common::ValueType* type = common::FindVariantValueType(static_cast<unsigned>(varType));
    return type != nullptr ? type->typeCode : Type::None;
}

namespace {

// Per prefix: the plain kind, the indexed kind, the attribute kind and the indexed attribute kind.
struct PrefixKinds {
    // Zero means that the prefix has no such form: PV, PTS, PL, TS, TM and TCH have no attribute
    // kinds.
    std::uint16_t variable, indexedVariable, attribute, indexedAttribute;
};

// A prefix missing from the map gives a record of zeros, the same answer as a form that does not
// exist, so callers of the four lookups below need only one test against 0. For VA the four
// answers are 1, 3, 2 and 4 in the order of the fields.
PrefixKinds KindsOf(int prefix) {
    static const std::map<int, PrefixKinds> kinds = {
        {Kind::VA, {1, 3, 2, 4}},    {Kind::AV, {5, 7, 6, 8}},     {Kind::RV, {17, 19, 18, 20}},
        {Kind::VD, {9, 11, 10, 12}}, {Kind::DV, {13, 15, 14, 16}}, {Kind::PV, {21, 22, 0, 0}},
        {Kind::PTS, {25, 26, 0, 0}}, {Kind::PL, {23, 24, 0, 0}},   {Kind::TS, {27, 28, 0, 0}},
        {Kind::TM, {29, 30, 0, 0}},  {Kind::TCH, {31, 32, 0, 0}},
    };
    const auto found = kinds.find(prefix);
    return found == kinds.end() ? PrefixKinds{} : found->second;
}

} // namespace

std::uint16_t CodeGenerator::SystemVariableKind(int prefix) {
    return KindsOf(prefix).variable;
}
std::uint16_t CodeGenerator::IndexedSystemVariableKind(int prefix) {
    return KindsOf(prefix).indexedVariable;
}
std::uint16_t CodeGenerator::SystemAttributeKind(int prefix) {
    return KindsOf(prefix).attribute;
}
std::uint16_t CodeGenerator::IndexedSystemAttributeKind(int prefix) {
    return KindsOf(prefix).indexedAttribute;
}

// The declared type of the constant decides the VARIANT, not the kind of literal: an integer
// literal 3 in a Real32 constant becomes the FLOAT 3.0. Numbers pass through a double, which holds
// every 32-bit integer exactly. A value that is neither integer nor real counts as 0 for the
// numeric types, a String without a text gives a default Variant, and so does a type not listed in
// the switch.
com::Variant CodeGenerator::ConstantValue(const frontend::ConstantInfo& constant) {
    const auto* integer = NodeCast<const frontend::IntegerConstant>(constant.value.get());
    const auto* real = NodeCast<const frontend::RealConstant>(constant.value.get());
    const auto* text = NodeCast<const frontend::StringConstant>(constant.value.get());
    const double number = integer != nullptr ? integer->value : real != nullptr ? real->value : 0.0;
    VARIANT value;
    VariantInit(&value);
    switch (constant.dataType) {
    case Type::Logical:
        return com::Variant(number != 0.0);
    case Type::String:
        return text != nullptr ? com::Variant(std::string_view(text->value)) : com::Variant();
    case Type::Integer8:
        // The type tag and the member that is filled must agree, so the one-byte value is put
        // together by hand in a VARIANT marked VT_I1.
        value.vt = VT_I1;
        value.cVal = static_cast<CHAR>(number);
        return com::Variant(value);
    case Type::Integer16:
        return com::Variant(static_cast<SHORT>(number));
    case Type::Integer32:
        return com::Variant(static_cast<LONG>(number));
    case Type::Real32:
        return com::Variant(static_cast<FLOAT>(number));
    case Type::Real64:
        return com::Variant(number);
    default:
        return com::Variant();
    }
}

std::optional<std::uint32_t> CodeGenerator::FindLocal(const frontend::Variable& variable) const {
    // Temporaries must be caught before the lookup by name, because they all carry the same name
    // and locals_ could not tell them apart.
    if (const auto* temporary = frontend::NodeCast<const TempLocalVariable>(&variable)) {
        return temporary->offset;
    }
    const auto* name = NodeCast<const frontend::Identifier>(variable.name.get());
    if (name == nullptr) {
        return std::nullopt;
    }
    const auto found = locals_.find(name->name);
    return found == locals_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::uint32_t> CodeGenerator::FindLocalArray(const std::string& name) const {
    const auto found = localArrays_.find(name);
    return found == localArrays_.end() ? std::nullopt : std::optional(found->second);
}

// Gives null for a node that is not a loop variable as well as for a loop variable that no open
// scope binds. The pointer leads into loopScopes_, so it must not be kept after its scope is
// closed.
const CodeGenerator::LoopBinding* CodeGenerator::FindLoopVariable(const frontend::Node& variable) const {
    const auto* loopVariable = NodeCast<const frontend::ForParameterVariable>(&variable);
    const auto* name =
        loopVariable == nullptr ? nullptr : NodeCast<const frontend::Identifier>(loopVariable->name.get());
    if (name == nullptr) {
        return nullptr;
    }
    // The search runs from the innermost loop outwards, so the variable of a nested loop hides one
    // of the same name in an enclosing loop.
    for (auto scope = loopScopes_.rbegin(); scope != loopScopes_.rend(); ++scope) {
        if (const auto found = scope->find(name->name); found != scope->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// Project variables are registered on first use. That use adds the variable to the image, the
// debug information and globals_, and later uses return the stored entry, so a variable that the
// code never touches takes no place in the image. Null means that the project declares no variable
// of this name; a declaration that cannot be represented fails instead.
const CodeGenerator::GlobalEntry* CodeGenerator::FindGlobalVariable(const frontend::Variable& variable) {
    const std::string& name = IdentifierName(variable.name.get(), variable);
    if (const auto found = globals_.find(name); found != globals_.end()) {
        return &found->second;
    }
    const auto declared = settings_.Variables().find(name);
    if (declared == settings_.Variables().end()) {
        return nullptr;
    }
    const frontend::VariableInfo& info = *declared->second;
    const std::optional<VARTYPE> varType = GlobalVarType(info.dataType);
    if (!varType) {
        Fail(variable);
    }
    std::optional<com::Variant> initialValue;
    // A missing or empty initial value leaves initialValue unset, which the image can tell apart
    // from an explicit zero.
    if (info.initialValue != nullptr && !frontend::IsEmpty(info.initialValue.get())) {
        const auto* integer = NodeCast<const frontend::IntegerConstant>(info.initialValue.get());
        const auto* real = NodeCast<const frontend::RealConstant>(info.initialValue.get());
        VARIANT value;
        VariantInit(&value);
        value.vt = *varType;
        // A real variable accepts a real or an integer literal, so 5 on a Real32 is stored as 5.0.
        // The other types accept an integer literal alone, and a String with an initial value is
        // refused, as is an integer variable with a real one.
        if (*varType == VT_R4 || *varType == VT_R8) {
            if (real == nullptr && integer == nullptr) {
                Fail(variable);
            }
            const double number = real != nullptr ? real->value : integer->value;
            *varType == VT_R4 ? void(value.fltVal = static_cast<FLOAT>(number)) : void(value.dblVal = number);
        } else if (integer != nullptr && *varType != VT_BSTR) {
            switch (*varType) {
            case VT_BOOL:
                // VARIANT_TRUE is -1, not 1, so the literal has to be translated rather than
                // copied.
                value.boolVal = integer->value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            case VT_I1:
                value.cVal = static_cast<CHAR>(integer->value);
                break;
            case VT_I2:
                value.iVal = static_cast<SHORT>(integer->value);
                break;
            default:
                // Integer64 variables come here too, since GlobalVarType gives them VT_I4.
                value.lVal = integer->value;
                break;
            }
        } else {
            Fail(variable);
        }
        initialValue = com::Variant(value);
    }
    // Ids start at 1 and follow the order of first use, counted over variables and arrays together
    // because both live in globals_: with two entries present the next one gets 3. The id must be
    // taken before the entry is inserted, and it matches the order of the AddGlobal and
    // AddGlobalArray calls only while each new entry makes exactly one of them.
    const auto id = static_cast<std::uint32_t>(globals_.size() + 1);
    image_.AddGlobal(declared->first, *varType, std::move(initialValue));
    debugInfo_.AddGlobalVariable(declared->first, *varType);
    return &globals_.try_emplace(declared->first, GlobalEntry{id, DataTypeSize(info.dataType, variable), 1})
                .first->second;
}

// Works like FindGlobalVariable, with registration on first use and null for an undeclared name,
// but arrays have no initial values and their entry records the element count.
const CodeGenerator::GlobalEntry* CodeGenerator::FindGlobalArray(const frontend::ArrayElement& element) {
    const std::string& name = IdentifierName(element.arrayName.get(), element);
    if (const auto found = globals_.find(name); found != globals_.end()) {
        return &found->second;
    }
    const auto declared = settings_.Arrays().find(name);
    if (declared == settings_.Arrays().end()) {
        return nullptr;
    }
    const frontend::ArrayInfo& info = *declared->second;
    const std::optional<VARTYPE> varType = GlobalVarType(info.dataType);
    const auto* size = NodeCast<const frontend::IntegerConstant>(info.size.get());
    // The length must be a literal known at compile time; zero is accepted and a negative length
    // is refused before the cast to unsigned could turn it into a huge count.
    if (!varType || size == nullptr || size->value < 0) {
        Fail(element);
    }
    const auto count = static_cast<std::uint32_t>(size->value);
    // Takes its number from the same sequence as the plain variables. The size stored in the entry
    // is that of one element, not of the whole array.
    const auto id = static_cast<std::uint32_t>(globals_.size() + 1);
    image_.AddGlobalArray(declared->first, *varType, count);
    debugInfo_.AddGlobalArray(declared->first, *varType, count);
    return &globals_.try_emplace(declared->first, GlobalEntry{id, DataTypeSize(info.dataType, element), count})
                .first->second;
}

// There are two ways to get no attribute. A prefix without a database kind or an unknown attribute
// number gives an empty result, which the callers turn into a failure at the node; a missing
// attribute table throws an error of its own, worded for the run time in use.
std::optional<CodeGenerator::Attribute> CodeGenerator::LookupAttribute(int prefix, int attributeNumber,
                                                                       const frontend::Node& at) const {
    const std::optional<common::DbVarKind> kind = analysis::DatabaseKindOf(prefix);
    if (!kind) {
        return std::nullopt;
    }
    // Tested only after the prefix, so a prefix that has no database kind gives the empty result
    // even when no table is loaded.
    if (attributes_ == nullptr || !attributes_->HasTable()) {
        throw frontend::Error(runtimeSystemCode_ == common::StationRts
                                  ? frontend::MessageId::ServerAttributesUnavailable
                                  : frontend::MessageId::ControllerAttributesUnavailable,
                              at.pos1, at.pos2);
    }
    analysis::TamoVarAttribute attribute;
    if (!attributes_->GetAttribute(*kind, attributeNumber, attribute)) {
        return std::nullopt;
    }
    // The station run time addresses an attribute by its id. The others take a packed word with
    // the shift from bit 11 upwards and the offset below it: shift 3 and offset 5 give 3 * 2048 +
    // 5 = 6149. The two parts stay apart only while the offset is below 2048, and the shift
    // survives the cast to 16 bits only below 32.
    const auto address = runtimeSystemCode_ == common::StationRts
                             ? static_cast<std::uint16_t>(attribute.id)
                             : static_cast<std::uint16_t>(attribute.shift << 11 | attribute.offset);
    return Attribute{address, static_cast<std::uint32_t>(attribute.size), attribute.type};
}

namespace {

int PrefixOfAttributeVariable(const frontend::TamoVariableAttribute& node) {
    if (const auto* variable = NodeCast<const frontend::TamoVariable>(node.variable.get())) {
        return variable->kind;
    }
    if (const auto* indexed = NodeCast<const frontend::TamoIndexedVariable>(node.variable.get())) {
        return indexed->kind;
    }
    return 0;
}

} // namespace

// Turns an empty lookup into a failure, so callers always receive a usable attribute.
CodeGenerator::Attribute CodeGenerator::ResolveAttribute(frontend::TamoVariableAttribute& node) const {
    const std::optional<Attribute> attribute =
        LookupAttribute(PrefixOfAttributeVariable(node), node.attributeNumber, node);
    if (!attribute) {
        Fail(node);
    }
    // The type found is also left on the node, so code that handles the same node later can read
    // it without another lookup.
    node.attributeValueType = attribute->varType;
    return *attribute;
}

// Builds the operand in a fixed order: kind, variable number or loop id, attribute address, for
// strings the size, and for a loop index the cell that holds it. The second member of the result
// tells whether the place is indexed at run time.
CodeGenerator::AttributePlace CodeGenerator::SystemAttributePlace(const frontend::TamoVariableAttribute& node,
                                                                  const Attribute& attribute, int ownType) const {
    const auto* variable = NodeCast<const frontend::TamoVariable>(node.variable.get());
    const auto* indexed = NodeCast<const frontend::TamoIndexedVariable>(node.variable.get());
    const auto* constantIndex =
        indexed == nullptr ? nullptr : NodeCast<const frontend::IntegerConstant>(indexed->index.get());
    // Only an index that is not a literal is looked up among the loop variables.
    const LoopBinding* loopIndex = indexed == nullptr || constantIndex != nullptr || indexed->index == nullptr
                                       ? nullptr
                                       : FindLoopVariable(*indexed->index);
    // An index can be a literal or the variable of an enclosing loop; a general expression has no
    // operand form here.
    if (indexed != nullptr && constantIndex == nullptr && loopIndex == nullptr) {
        Fail(node);
    }
    const int prefix = PrefixOfAttributeVariable(node);
    // A literal index uses the plain kind, so element 7 chosen by a literal gives the same operand
    // as the variable numbered 7. Only a loop variable needs the indexed kind.
    const std::uint16_t kind = loopIndex != nullptr ? IndexedSystemAttributeKind(prefix) : SystemAttributeKind(prefix);
    if (kind == 0 || ownType == 0) {
        Fail(node);
    }
    OperandCode place(kind);
    if (loopIndex != nullptr) {
        // The loop id takes a double word where a fixed number takes a single one, so the kind
        // emitted before it also settles how the rest of the operand is laid out.
        place.Dword(loopIndex->id);
    } else {
        place.Word(static_cast<std::uint16_t>(variable != nullptr ? variable->number : constantIndex->value));
    }
    place.Word(attribute.address);
    if (ownType == Type::String) {
        place.Dword(attribute.size);
    }
    if (loopIndex != nullptr) {
        place.IndexedBy(loopIndex->cell);
    }
    return {place, loopIndex != nullptr};
}

// Gives the size in words, as DataTypeSize does, but measures strings by their contents. Only
// string constants and string attributes have a length known here; any other string operand fails.
std::uint32_t CodeGenerator::OperandSize(const frontend::AbstractOperand& operand, int dataType) {
    if (dataType != Type::String) {
        return DataTypeSize(dataType, operand);
    }
    std::uint32_t bytes = 0;
    if (const auto* text = NodeCast<const frontend::StringConstant>(&operand)) {
        // The text is measured after conversion to the encoding of the target's code file, because
        // its UTF-8 form may have a different number of bytes.
        bytes = static_cast<std::uint32_t>(
            common::Utf8ToFileText(text->value, common::CodeFileTextConversion(runtimeSystemCode_)).size());
    } else if (const auto* attribute = NodeCast<const frontend::TamoVariableAttribute>(&operand)) {
        const auto* variable = NodeCast<const frontend::TamoVariable>(attribute->variable.get());
        const auto* indexed = NodeCast<const frontend::TamoIndexedVariable>(attribute->variable.get());
        const int prefix = variable != nullptr ? variable->kind : indexed != nullptr ? indexed->kind : 0;
        const std::optional<Attribute> found = LookupAttribute(prefix, attribute->attributeNumber, operand);
        if (!found) {
            Fail(operand);
        }
        bytes = found->size;
    } else {
        Fail(operand);
    }
    // Four words come before the text, and the text is rounded up to whole words with one or two
    // bytes to spare. Five bytes give (5 + 2) & ~1 = 6 bytes, or 3 words, 7 in all; four bytes
    // also give 7, and an empty text gives 5.
    return 4 + ((bytes + 2) & ~1u) / 2;
}

// The target is the offset of a local cell, while EmitConversion takes any operand as its target.
// The opcode is looked up before anything is emitted, so an unsupported type leaves no
// half-written instruction in the image.
void CodeGenerator::EmitPlainMove(int dataType, std::uint32_t target, const OperandCode& source,
                                  const frontend::Node& at) {
    const std::uint16_t opcode = MoveOpcodeTable::Find(dataType, MoveOpcodeTable::Form::Plain);
    if (opcode == 0) {
        Fail(at);
    }
    image_.EmitTicCode(opcode);
    image_.EmitLocalOperand(target);
    source.Emit(image_);
}

// Opcode 0 means that the table has no conversion for this pair of types. The target is emitted
// before the source, as in EmitPlainMove.
void CodeGenerator::EmitConversion(int from, int to, const OperandCode& target, const OperandCode& source,
                                   const frontend::Node& at) {
    const std::uint16_t opcode = ConversionOpcodeTable::Find(from, to);
    if (opcode == 0) {
        Fail(at);
    }
    image_.EmitTicCode(opcode);
    target.Emit(image_);
    source.Emit(image_);
}

void CodeGenerator::AllocateProcedure(frontend::Node& unit) {
    auto* procedure = NodeCast<frontend::Procedure>(&unit);
    if (procedure == nullptr) {
        Fail(unit);
    }
    const std::string& name = IdentifierName(procedure->name.get(), unit);
    // A procedure that is never used gets neither a record nor a cell.
    if (usedUnits_->contains(name)) {
        procedures_[name].returnCell = AllocateWords(2, unit);
    }
}

// Lays out the inputs, then the outputs, then the return cell. GenerateAlgoblockBody depends on
// the result: it reads the instance number from the first declared input and treats the outputs of
// one type as a single range.
void CodeGenerator::AllocateFunction(frontend::Node& unit) {
    auto* function = frontend::FunctionCast(&unit);
    if (function == nullptr) {
        Fail(unit);
    }
    const std::string& name = IdentifierName(function->name.get(), unit);
    if (!usedUnits_->contains(name)) {
        return;
    }
    UnitRecord& record = functions_[name];
    // Within each list the parameters are laid out by type code, in declaration order within a type; the records
    // keep the declaration order for passing the arguments.
    for (auto [list, parameters] :
         {std::pair{function->inputs.get(), &record.inputs}, std::pair{function->outputs.get(), &record.outputs}}) {
        auto* declarations = NodeCast<frontend::VariableDeclarationList>(list);
        if (declarations == nullptr) {
            Fail(unit);
        }
        for (const auto& element : declarations->elements) {
            const auto* variable = NodeCast<const frontend::VariableInfo>(element.get());
            if (variable == nullptr) {
                Fail(*element);
            }
            // The offset stays 0 until the layout below assigns it.
            parameters->push_back({IdentifierName(variable->name.get(), *variable), variable->dataType, 0,
                                   DataTypeSize(variable->dataType, *variable)});
        }
        // The pointers lead into the parameter vector, so they may be collected only once it is
        // complete: a later push_back could move its elements.
        std::vector<Parameter*> byType;
        for (Parameter& parameter : *parameters) {
            byType.push_back(&parameter);
        }
        // The sort must be stable to keep declaration order within a type. If Integer16 has the
        // lower code, outputs a (Integer16), b (Real32) and c (Integer16) starting at word 10 get
        // a at 10, c at 11 and b at 12.
        std::stable_sort(byType.begin(), byType.end(),
                         [](const Parameter* a, const Parameter* b) { return a->dataType < b->dataType; });
        for (Parameter* parameter : byType) {
            // Nothing else may be allocated between these calls, or a range of one type would take
            // in foreign words that the block save and restore of an algoblock would then copy as
            // well.
            parameter->offset = AllocateWords(parameter->size, unit);
        }
    }
    record.returnCell = AllocateWords(2, unit);
}

// Appends the numbers of one range to the list, both ends included. Both ends must be integer
// literals.
void CodeGenerator::ExpandForValue(const frontend::ForParameterValue& value, std::vector<std::uint16_t>& values) const {
    const auto* from = NodeCast<const frontend::IntegerConstant>(value.From());
    const auto* to = NodeCast<const frontend::IntegerConstant>(value.To());
    if (from == nullptr || to == nullptr) {
        Fail(value);
    }
    // The direction follows from the ends: 1 to 3 gives 1, 2, 3, while 3 to 1 gives 3, 2, 1. Equal
    // ends give a single value.
    const int step = from->value <= to->value ? 1 : -1;
    // The loop has no condition of its own. It stops on equality after storing the value, and the
    // step always leads towards the end, so equality is reached.
    for (std::int64_t number = from->value;; number += step) {
        values.push_back(static_cast<std::uint16_t>(number));
        if (number == to->value) {
            break;
        }
    }
}

// Looks for the values as an unbroken run inside any table already stored, not just as a whole
// table. With 1, 2, 3, 4 at offset 100, a search for 2, 3 gives 101. An empty list matches at the
// start of the first table that is not empty.
std::optional<std::uint32_t> CodeGenerator::FindValueTable(const std::vector<std::uint16_t>& values) const {
    for (const auto& [offset, table] : valueTables_) {
        const auto found = std::search(table.begin(), table.end(), values.begin(), values.end());
        if (found != table.end()) {
            return offset + static_cast<std::uint32_t>(found - table.begin());
        }
    }
    return std::nullopt;
}

// An unused program is not descended into, so its constants take no space in the data area;
// procedures and functions are treated the same way.
frontend::Node* CodeGenerator::ConstMemAllocator::VisitProgram(frontend::Program* node) {
    return generator_.IsUsed(node->name.get()) ? NodeVisitorDefaultImpl::VisitProgram(node) : node;
}

frontend::Node* CodeGenerator::ConstMemAllocator::VisitProcedure(frontend::Procedure* node) {
    return generator_.IsUsed(node->name.get()) ? NodeVisitorDefaultImpl::VisitProcedure(node) : node;
}

frontend::Node* CodeGenerator::ConstMemAllocator::VisitFunction(frontend::Function* node) {
    return generator_.IsUsed(node->name.get()) ? NodeVisitorDefaultImpl::VisitFunction(node) : node;
}

// Each distinct value is stored once. Every reservation by AllocateWords goes with data of the
// same size added to the image, and the two must stay paired and in the same order, or the
// recorded offsets would no longer match the stored data.
frontend::Node* CodeGenerator::ConstMemAllocator::VisitIntegerConstant(frontend::IntegerConstant* node) {
    if (IsSixteenBitConstant(*node)) {
        // The key is the 16-bit pattern, so -1 and 65535 share one word.
        const auto value = static_cast<std::uint16_t>(node->value);
        if (!generator_.constants16_.contains(value)) {
            generator_.constants16_[value] = generator_.AllocateWords(1, *node);
            generator_.image_.AddDataWord(value);
        }
    } else if (node->IsType(Type::Integer32) || node->IsType(Type::Integer64)) {
        // An Integer64 constant shares the pool of the 32-bit ones and takes two words, not the
        // four of an Integer64 cell.
        const auto value = static_cast<std::uint32_t>(node->value);
        if (!generator_.constants32_.contains(value)) {
            generator_.constants32_[value] = generator_.AllocateWords(2, *node);
            generator_.image_.AddDataDword(value);
        }
    } else {
        Fail(*node);
    }
    return node;
}

frontend::Node* CodeGenerator::ConstMemAllocator::VisitRealConstant(frontend::RealConstant* node) {
    if (node->IsType(Type::Real32)) {
        // Narrowed before the lookup, so two literals that round to the same float share one
        // entry.
        const auto value = static_cast<float>(node->value);
        if (!generator_.constantsReal32_.contains(value)) {
            generator_.constantsReal32_[value] = generator_.AllocateWords(2, *node);
            generator_.image_.AddDataFloat(value);
        }
    } else if (node->IsType(Type::Real64)) {
        if (!generator_.constantsReal64_.contains(node->value)) {
            generator_.constantsReal64_[node->value] = generator_.AllocateWords(4, *node);
            generator_.image_.AddDataDouble(node->value);
        }
    } else {
        Fail(*node);
    }
    return node;
}

frontend::Node* CodeGenerator::ConstMemAllocator::VisitStringConstant(frontend::StringConstant* node) {
    if (!generator_.constantsString_.contains(node->value)) {
        // Unlike the numeric pools, this one records what AddDataString returns. The words are
        // reserved afterwards, with the size OperandSize gives for the encoded text, so that later
        // constants are placed behind it.
        generator_.constantsString_[node->value] = generator_.image_.AddDataString(node->value);
        generator_.AllocateWords(generator_.OperandSize(*node, Type::String), *node);
    }
    return node;
}

// The parameters come first because visiting them sets lastValueCount_. The count has to be read
// before the body is visited, since a nested loop there overwrites it.
frontend::Node* CodeGenerator::ConstMemAllocator::VisitForStatement(frontend::ForStatement* node) {
    frontend::AcceptChild(node->parameters, *this);
    // The number 1 and the number of values are entered in the constant pools as though the source
    // contained them, and are shared with equal constants already there.
    frontend::IntegerConstant one(1, Type::None);
    frontend::IntegerConstant count(static_cast<std::int32_t>(lastValueCount_), Type::None);
    one.Accept(*this);
    count.Accept(*this);
    frontend::AcceptChild(node->body, *this);
    return node;
}

// The bounds are expanded into a table of words instead of being visited as constants, so they do
// not enter the constant pools by themselves. A list of 1 to 3 followed by 7 gives the table 1, 2,
// 3, 7.
frontend::Node* CodeGenerator::ConstMemAllocator::VisitForParameter(frontend::ForParameter* node) {
    std::vector<std::uint16_t> values;
    if (auto* list = NodeCast<frontend::ForParameterValueList>(node->values.get())) {
        for (const auto& element : list->elements) {
            const auto* value = NodeCast<const frontend::ForParameterValue>(element.get());
            if (value == nullptr) {
                Fail(*element);
            }
            generator_.ExpandForValue(*value, values);
        }
    }
    if (!generator_.FindValueTable(values)) {
        // The offset is taken before the words are added, so it marks the start of the table;
        // FindValueTable adds the position within the table to it.
        const std::uint32_t offset = generator_.AllocateWords(values.size(), *node);
        for (const std::uint16_t value : values) {
            generator_.image_.AddDataWord(value);
        }
        generator_.valueTables_[offset] = values;
    }
    // Set even when an existing table is reused, because VisitForStatement needs the length of
    // this list, not that of the table it was found in.
    lastValueCount_ = static_cast<std::uint32_t>(values.size());
    return node;
}

} // namespace codegen
