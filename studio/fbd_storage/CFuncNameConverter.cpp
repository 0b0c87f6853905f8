/*
 * Walks the function calls of an open scheme, gives standard ones their new names if asked, and
 * settles which catalogue library each call belongs to. The constructor turns the fixed name table
 * into a lookup map; both public conversions then go through Convert, differing only in whether
 * the renaming step runs. For each call the renaming precedes the library search, because the
 * search uses the call's current name. Calls are written back one by one and the scheme is saved
 * once at the end. The scheme and the catalogue are held by reference and must outlive the
 * converter.
 */
#include "studio/fbd_storage/CFuncNameConverter.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/win/AnsiCase.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <string_view>
#include <vector>

namespace studio {

namespace {

// An argumentCount of 0 means the function takes no extra inputs; a positive one turns them on
// with that count.
struct StandardNameEntry {
    std::string_view oldName;
    std::string_view newName;
    int32_t argumentCount;
};

// The arithmetic shifts are mapped crosswise: so the old platforms named them.
constexpr StandardNameEntry StandardNames[] = {
    {"и", "И", 2},
    {"And", "And", 2},
    {"или", "Или", 2},
    {"Or", "Or", 2},
    {"иск", "Иск", 2},
    {"XOr", "XOr", 2},
    {"да1", "Да1", 0},
    {"Иб", "ИБ_ц16", 0},
    {"AndB", "AndB_i16", 0},
    {"илиб", "ИлиБ_ц16", 0},
    {"OrB", "OrB_i16", 0},
    {"искб", "ИскБ_ц16", 0},
    {"XorB", "XorB_i16", 0},
    {"инвб", "ИнвБ_ц16", 0},
    {"NotB", "NotB_i16", 0},
    {"cos", "Cos_r32", 0},
    {"sin", "Sin_r32", 0},
    {"tan", "Tan_r32", 0},
    {"exp", "Exp_r32", 0},
    {"pow", "Pow_r32", 0},
    {"sqr", "Sqr_r32", 0},
    {"modf", "Modf_r32", 0},
    {"log", "Log_r32", 0},
    {"log10", "Log10_r32", 0},
    {"СреднееИз", "СреднееИз_в32", 2},
    {"мин", "Мин_в32", 0},
    {"макс", "Макс_в32", 0},
    {"add", "Add_r32", 0},
    {"sub", "Sub_r32", 0},
    {"mul", "Mul_r32", 0},
    {"div", "Div_r32", 0},
    {"asin", "Asin_r32", 0},
    {"acos", "Acos_r32", 0},
    {"atan", "Atan_r32", 0},
    {"знак", "Знак_ц16", 0},
    {"чет", "Чет_ц16", 0},
    {"случ", "Случ_ц16", 0},
    {"Round", "Round_r32", 0},
    {"floor", "Floor_r32", 0},
    {"ceil", "Ceil_r32", 0},
    {"цсдвл", "ЦСдВл_ц16", 0},
    {"цсдвп", "ЦСдВп_ц16", 0},
    {"асдвл", "АСдВп_ц16", 0},
    {"асдвп", "АСдВл_ц16", 0},
    {"р", "Р_в32", 0},
    {"нр", "НР_в32", 0},
    {"бр", "БР_в32", 0},
    {"мр", "МР_в32", 0},
    {"б", "Б_в32", 0},
    {"м", "М_в32", 0},
};

// The project's own units are no library's.
bool IsProjectLibrary(const std::string& name) {
    return name == "Функции проекта" || name == "Алгоблоки проекта";
}

} // namespace

CFuncNameConverter::CFuncNameConverter(CFbdSchemeBuilder& scheme, const analysis::LibrarianCache& catalogue)
    : scheme_(scheme), catalogue_(catalogue) {
    for (const StandardNameEntry& entry : StandardNames)
        standardNames_.emplace(std::string(entry.oldName),
                               StandardName{std::string(entry.newName), entry.argumentCount});
    for (int i = 0; i < catalogue_.GetFunctionCount(); ++i) {
        const analysis::CachedFunction& function = catalogue_.GetFunction(i);
        const std::string* name = standardNames_.contains(function.GetName1())   ? &function.GetName1()
                                  : standardNames_.contains(function.GetName2()) ? &function.GetName2()
                                                                                 : nullptr;
        // The last of the results gives the type; the count check keeps the index from becoming -1
        // for a function with no result.
        if (name != nullptr && function.GetRetCount() > 0)
            returnTypes_[*name] = ResultDataType(function.GetRet(function.GetRetCount() - 1).GetType());
    }
}

// Maps VARIANT codes to the scheme's own numbering, so the two must not be mixed: VT_R4, code 4,
// becomes 1, while VT_BSTR, code 8, becomes 4. A code not listed becomes 5.
int32_t CFuncNameConverter::ResultDataType(uint16_t variantType) {
    switch (variantType) {
    case 2: // VT_I2
        return 2;
    case 3: // VT_I4
        return 8;
    case 4: // VT_R4
        return 1;
    case 5: // VT_R8
        return 6;
    case 8: // VT_BSTR
        return 4;
    case 11: // VT_BOOL
        return 3;
    case 16: // VT_I1
        return 7;
    default:
        return 5;
    }
}

// The lookup ignores letter case, and a name outside the table leaves the call untouched. For
// example, "cos" becomes "Cos_r32", which is not itself a key, so a second run does not rename it
// again.
void CFuncNameConverter::RenameFunction(CFBDElemFunction& function) const {
    const auto standard = standardNames_.find(function.GetFunctionName());
    if (standard == standardNames_.end())
        return;
    const StandardName& renamed = standard->second;
    function.SetFunctionName(renamed.newName);
    // With "And" this passes 1 and 2, with "cos" 0 and 0.
    function.SetExtraInputs(renamed.argumentCount > 0 ? 1 : 0, renamed.argumentCount);
    const auto result = returnTypes_.find(renamed.newName);
    if (result == returnTypes_.end())
        return;
    for (const auto& output : function.GetOutputs())
        output->SetDataType(result->second);
}

bool CFuncNameConverter::Convert(bool names) {
    // The calls are gathered first, so that the element map is not being walked while
    // UpdateElement works on the scheme.
    std::vector<CFBDElemFunction*> functions;
    for (const auto& [key, element] : scheme_.GetElementMap()) {
        if (key.kind == fbdformat::FbdFunctionKind)
            functions.push_back(static_cast<CFBDElemFunction*>(element.get()));
    }
    bool written = true;
    for (CFBDElemFunction* function : functions) {
        if (names)
            RenameFunction(*function);
        // A call of a project unit keeps its library name but is still written back below.
        if (!IsProjectLibrary(function->GetLibraryName()))
            function->SetLibraryName(FindLibrary(function->GetLibraryName(), function->GetFunctionName()));
        // UpdateElement stands left of the && so that it runs for the remaining calls even after
        // one has failed.
        written =
            scheme_.UpdateElement(fbdformat::FbdFunctionKind, function->GetId(), FbdScheme::RowAndRoute) && written;
    }
    // Save comes first for the same reason: it runs even when an update failed, and the result is
    // true only if everything succeeded.
    return scheme_.Save() && written;
}

bool CFuncNameConverter::ConvertFunctionNames() {
    return Convert(true);
}

bool CFuncNameConverter::ConvertLibraryNames() {
    return Convert(false);
}

std::string CFuncNameConverter::FindLibrary(const std::string& libraryName, const std::string& functionName) const {
    // The given library has priority, wherever it stands in the catalogue; the search stops at the
    // first entry of that name, whether or not it holds the function.
    for (int i = 0; i < catalogue_.GetLibraryCount(); ++i) {
        const analysis::CachedLibrary& library = catalogue_.GetLibrary(i);
        if (library.GetName() == libraryName) {
            if (library.FindFunction(functionName) >= 0)
                return libraryName;
            break;
        }
    }
    // Otherwise catalogue order decides: if the second and fourth libraries both hold the
    // function, the second is taken.
    for (int i = 0; i < catalogue_.GetLibraryCount(); ++i) {
        const analysis::CachedLibrary& library = catalogue_.GetLibrary(i);
        if (library.GetName() != libraryName && library.FindFunction(functionName) >= 0)
            return library.GetName();
    }
    return libraryName;
}

} // namespace studio
