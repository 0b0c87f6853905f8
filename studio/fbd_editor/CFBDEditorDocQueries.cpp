/*
 * Looks up things in the open scheme and its dictionaries: it brings an element or a dictionary
 * row into view, reads the declared arguments and returns, and gathers the names offered for use
 * in the scheme. CollectDeclarations refills the shared lists that GetSchemeDeclarationLists
 * returns, adding the data arrays of the loops around the edited or selected elements. Two further
 * passes write onto the elements what follows from nesting: a loop's iteration count and whether a
 * function stands inside a loop.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/shell/CKeyWordsStore.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

using namespace fbdformat;

// Russian for "input" and "output"; the two words are stored as the direction of a parameter
// declaration.
constexpr const char* Input = "Вход";
constexpr const char* Output = "Выход";

// The dictionary tables and the pages of the dictionary window that show them.
constexpr std::pair<int, int32_t> DictionaryPages[] = {{320, 1024}, {321, 2048}, {322, 4096}, {323, 8192}};

// A cell as text: an integer in decimal, a type name in the spelling the keyword store knows.
std::string CellText(const IDictionaryInt& dictionary, int32_t row, uint32_t column, const CKeyWordsStore& keywords) {
    DictionaryValue value;
    // A cell that cannot be read counts as empty text, so callers need no separate error path for
    // it.
    if (!dictionary.GetValue(row, column, value))
        return {};
    // A value that is not an int32_t must be a string, because std::get throws on another
    // alternative.
    std::string text = std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                              : std::get<std::string>(value);
    const auto& columns = dictionary.GetColumns();
    // The index is checked against the column list first; a column beyond it keeps its text as
    // read.
    if (column < columns.size() && columns[column].GetKind() == DictionaryColumnKind::Type)
        text = keywords.TranslateTypeName(text);
    return text;
}

} // namespace

// The checks come before the selection is touched, so a missing element or frame leaves the
// current selection alone. The view is centred on the middle of the element: x 100 with width 60
// gives 130.
void CFBDEditorDoc::ShowElement(int kind, int id) {
    CFBDElement* element = FindElement(kind, id);
    if (element == nullptr || windows_ == nullptr || !windows_->HasSchemeFrame())
        return;
    selection_.Clear();
    selection_.Select(element, true);
    windows_->CenterSchemeOn({element->GetX() + element->GetWidth() / 2, element->GetY() + element->GetHeight() / 2});
}

// Table 321, for example, leads to page 2048, and an unknown table does nothing. The rest of the
// frame state is carried over, and the row is selected only after the page has been shown.
void CFBDEditorDoc::ShowDictionaryItem(int table, int record) {
    const auto page = std::ranges::find(DictionaryPages, table, &std::pair<int, int32_t>::first);
    if (page == std::end(DictionaryPages) || windows_ == nullptr)
        return;
    FrameState state = GetFrameState();
    state.category = page->second;
    if (windows_->ShowPage(state))
        windows_->SelectDictionaryRow(table, record);
}

// Appends one declaration per row and then sorts the whole vector by number, including entries the
// caller had already put in. Rows with equal numbers keep their order because the sort is stable.
bool CFBDEditorDoc::ReadInterface(IDictionaryInt& dictionary, std::vector<Declaration>& declarations) const {
    const CKeyWordsStore& keywords = host_.GetKeyWords();
    declarations.reserve(declarations.size() + dictionary.GetRowIds().size());
    for (const int32_t row : dictionary.GetRowIds()) {
        Declaration declaration;
        DictionaryValue number;
        // A number cell that is unreadable or holds text leaves the declaration's default number
        // in place.
        if (dictionary.GetValue(row, 0, number) && std::holds_alternative<int32_t>(number))
            declaration.Number = std::get<int32_t>(number);
        declaration.Name = CellText(dictionary, row, 1, keywords);
        declaration.Type = keywords.GetTypeCode(CellText(dictionary, row, 2, keywords));
        declarations.push_back(std::move(declaration));
    }
    std::ranges::stable_sort(declarations, {}, &Declaration::Number);
    return true;
}

// Gives false and leaves the vector untouched when there are no dictionaries, since the second
// operand is then not evaluated.
bool CFBDEditorDoc::GetArguments(std::vector<Declaration>& arguments) {
    return dictionaries_ && ReadInterface(dictionaries_->GetArgumentDictionary(), arguments);
}

bool CFBDEditorDoc::GetReturns(std::vector<Declaration>& returns) {
    return dictionaries_ && ReadInterface(dictionaries_->GetReturnDictionary(), returns);
}

// Climbs from the loop through its owners and adds the arrays of each loop on the way, so the
// innermost loop's arrays come first. Blocks of other kinds are passed through without adding
// anything. With `unique`, a row already present in `rows` is not added again. The caller makes
// sure that builder_ is set.
void CFBDEditorDoc::AppendDataArrays(const CFBDElemSequenceOp& loop, bool unique,
                                     std::vector<DictionaryRow>& rows) const {
    for (const CFBDElement* block = &loop; block != nullptr;) {
        if (block->GetKind() == FbdSequenceOpKind) {
            for (const auto& [key, element] : builder_->GetElementMap()) {
                if (element->GetKind() != FbdDataArrayKind || element->GetOwnerKind() != block->GetKind() ||
                    element->GetOwnerId() != block->GetId())
                    continue;
                DictionaryRow row{static_cast<const CFBDElemDataArray&>(*element).GetName(), "", "", 1};
                if (!unique || std::ranges::find(rows, row) == rows.end())
                    rows.push_back(std::move(row));
            }
        }
        // Owner kind 0 means the block lies in no other; the walk also ends if the owner cannot be
        // found.
        block = block->GetOwnerKind() == 0 ? nullptr : FindElement(block->GetOwnerKind(), block->GetOwnerId());
    }
}

std::vector<std::string> CFBDEditorDoc::DataArrayNames(const CFBDElemSequenceOp& loop) const {
    std::vector<DictionaryRow> rows;
    if (builder_)
        AppendDataArrays(loop, true, rows);
    std::vector<std::string> names;
    for (DictionaryRow& row : rows)
        names.push_back(std::move(row.name));
    return names;
}

// Empties the shared lists first, so results of an earlier call do not linger. Without
// dictionaries they stay empty and the host is not asked for the project's declarations either.
// `edited` may be null; then the selection decides which loops contribute arrays.
void CFBDEditorDoc::CollectDeclarations(const CFBDElement* edited) {
    SchemeDeclarationLists& lists = GetSchemeDeclarationLists();
    const CKeyWordsStore& keywords = host_.GetKeyWords();
    lists.variables.clear();
    lists.parameters.clear();
    lists.constants.clear();
    if (!dictionaries_)
        return;
    try {
        IDictionaryInt& variables = dictionaries_->GetVariableDictionary();
        for (const int32_t row : variables.GetRowIds()) {
            // The fourth cell goes through atoi, so an empty or non-numeric text becomes 0.
            VariableDeclaration declaration{
                CellText(variables, row, 0, keywords), CellText(variables, row, 1, keywords),
                CellText(variables, row, 2, keywords), std::atoi(CellText(variables, row, 3, keywords).c_str()), 0};
            if (IsValidVariableDeclaration(keywords, declaration))
                lists.variables.push_back(std::move(declaration));
        }
        // Arguments and returns keep their number in column 0, so the name is read from column 1
        // here, whereas variables and constants have it in column 0.
        const auto readParameters = [&](IDictionaryInt& parameters, const char* direction) {
            for (const int32_t row : parameters.GetRowIds()) {
                ParameterDeclaration declaration{CellText(parameters, row, 1, keywords), direction,
                                                 CellText(parameters, row, 2, keywords),
                                                 CellText(parameters, row, 3, keywords)};
                if (IsValidParameterDeclaration(keywords, declaration))
                    lists.parameters.push_back(std::move(declaration));
            }
        };
        readParameters(dictionaries_->GetArgumentDictionary(), Input);
        readParameters(dictionaries_->GetReturnDictionary(), Output);
        IDictionaryInt& constants = dictionaries_->GetConstantDictionary();
        for (const int32_t row : constants.GetRowIds()) {
            DictionaryRow constant{CellText(constants, row, 0, keywords), CellText(constants, row, 1, keywords),
                                   CellText(constants, row, 2, keywords), 0};
            if (IsValidConstantDeclaration(keywords, constant))
                lists.constants.push_back(std::move(constant));
        }
    } catch (const IDictionaryInt::Error&) {
        // A dictionary that cannot be read ends the collection: what was read before it stays offered.
    }
    // A constant being edited is offered the arrays of the loops around it, with repeated names
    // kept. In the other cases the selected blocks are used, also when `edited` is an element of
    // another kind.
    if (edited != nullptr && edited->GetKind() == FbdConstantKind) {
        if (const CFBDElemSequenceOp* loop = FbdPlacement::FindEnclosingSequenceOp(*builder_, *edited))
            AppendDataArrays(*loop, false, lists.constants);
    } else {
        for (const auto& [element, shown] : selection_.GetElements()) {
            // A flag of 0 marks an element that is in the selection without being shown as
            // selected; it contributes nothing.
            if (shown == 0)
                continue;
            const int32_t kind = element->GetKind();
            const CFBDElemSequenceOp* loop = nullptr;
            // A selected loop counts itself, while a conditional or order block starts from the
            // loop that encloses it.
            if (kind == FbdSequenceOpKind)
                loop = static_cast<const CFBDElemSequenceOp*>(element);
            else if (kind == FbdConditionalOpKind || kind == FbdBlockOrderKind)
                loop = FbdPlacement::FindEnclosingSequenceOp(*builder_, *element);
            // Two selected blocks may share an outer loop, so its arrays are added with the
            // duplicate test on.
            if (loop != nullptr)
                AppendDataArrays(*loop, true, lists.constants);
        }
    }
    host_.CollectProjectDeclarations();
}

// Takes a loop's iteration count from the size of its data array: 4 entries give 4 iterations. If
// a loop owns several arrays, the first in map order decides; a loop without one keeps its count.
// Commented loops and commented arrays are passed over.
bool CFBDEditorDoc::LinkDataArrays() {
    if (!builder_)
        return true;
    const FbdElementMap& elements = builder_->GetElementMap();
    for (const auto& [key, element] : elements) {
        if (element->GetKind() != FbdSequenceOpKind || element->IsCommented())
            continue;
        auto& loop = static_cast<CFBDElemSequenceOp&>(*element);
        loop.SetLoopCounter(0);
        // Ids are unique within one table only: the owner's kind tells a loop block from an IF or order block of
        // the same id.
        const auto array = std::ranges::find_if(elements, [&loop](const auto& entry) {
            const CFBDElement& candidate = *entry.second;
            return candidate.GetKind() == FbdDataArrayKind && !candidate.IsCommented() &&
                   candidate.GetOwnerKind() == FbdSequenceOpKind && candidate.GetOwnerId() == loop.GetId();
        });
        if (array != elements.end())
            loop.SetIterationCount(
                static_cast<int32_t>(static_cast<const CFBDElemDataArray&>(*array->second).GetEntries().size()));
    }
    return true;
}

// Writes 0 as well as 1, so a function that has left a loop loses its mark. Commented functions
// keep the value they had.
bool CFBDEditorDoc::MarkFunctionsInLoops() {
    if (!builder_)
        return true;
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (element->GetKind() == FbdFunctionKind && !element->IsCommented())
            static_cast<CFBDElemFunction&>(*element).SetInLoop(
                FbdPlacement::FindEnclosingSequenceOp(*builder_, *element) != nullptr ? 1 : 0);
    }
    return true;
}

} // namespace studio
