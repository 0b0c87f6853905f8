// The catalogue's items and groups: the library items from the library catalogue, the project items from the
// project's own units.
#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"

#include "platform/win/AnsiCase.h"
#include "studio/fbd_model/catalogue/ProjectUnitKind.h"

namespace studio {

namespace {

using analysis::CachedFunction;
using analysis::CachedLibrary;

constexpr const char* AllFunctionsDescription = "Список всех функций";
constexpr const char* ProjectFunctionsDescription = "Пользовательские функции";
constexpr const char* ProjectAlgoblocksDescription = "Пользовательские алгоблоки";

// The seven data types of the language, each in four written forms. A name holding two is cut at the one listed
// first, so the order counts.
constexpr const char* TypeSuffixes[] = {
    "_Вещ32", "_Вещ64",  "_Цел8", "_Цел16", "_Цел32", "_Лог", "_Стр", "_Real32", "_Real64", "_Int8", "_Int16", "_Int32",
    "_Bool",  "_String", "_В32",  "_В64",   "_Ц8",    "_Ц16", "_Ц32", "_R32",    "_R64",    "_I8",   "_I16",   "_I32",
    "_в32",   "_в64",    "_ц8",   "_ц16",   "_ц32",   "_r32", "_r64", "_i8",     "_i16",    "_i32",
};

const std::vector<std::string>& LowerCaseSuffixes() {
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> lowered;
        for (const char* suffix : TypeSuffixes) {
            lowered.push_back(win::CharLowerA(suffix));
        }
        return lowered;
    }();
    return suffixes;
}

// A library function is found in a group through its first name and through its second.
enum class Side { First, Second };

const std::string& NameOn(const CachedFunction& function, Side side) {
    return side == Side::First ? function.GetName1() : function.GetName2();
}

std::string& NameOn(CatalogueGroup& group, Side side) {
    return side == Side::First ? group.Name1 : group.Name2;
}

bool HasUniformArgumentTypes(const CachedFunction& function) {
    for (int i = 1; i < function.GetArgCount(); ++i) {
        if (function.GetArg(i).GetType() != function.GetArg(0).GetType()) {
            return false;
        }
    }
    return true;
}

// Functions whose arguments differ in type are never gathered under a base name.
CatalogueKey KeyOf(const CachedFunction& function, Side side) {
    const std::string& name = NameOn(function, side);
    return {HasUniformArgumentTypes(function) ? CFBDFuncAlgoblockInserter::StripTypeSuffix(name) : name,
            function.GetArgCount(), function.GetRetCount()};
}

// The first function of the library with exactly that name on the side; the function named is one, at the latest.
const CachedFunction& FirstNamed(const CachedLibrary& library, Side side, const std::string& name) {
    int i = 0;
    while (NameOn(library.GetFunction(i), side) != name) {
        ++i;
    }
    return library.GetFunction(i);
}

// The member of the function named; the flags are those of the function being grouped.
CatalogueFunction LibraryMember(const CachedFunction& named, const CachedFunction& grouped,
                                const std::string& library) {
    CatalogueFunction member;
    member.Name2 = named.GetName2();
    member.Name1 = named.GetName1();
    member.Description = named.GetDescription();
    member.Library = library;
    member.IsNumbering = grouped.IsNumbering() ? 1 : 0;
    member.IsArgsCountIndefinite = grouped.IsArgsCountIndefinite() ? 1 : 0;
    return member;
}

CatalogueItem MakeItem(const std::string& shortName, const std::string& description, CatalogueGroups groups) {
    CatalogueItem item;
    item.ShortName = shortName;
    item.Description = description;
    item.Count = static_cast<int>(groups.size());
    item.Groups = std::move(groups);
    return item;
}

// Every project unit is one group of one member under its full name and counts; a unit whose interface is not
// found is listed with the lists it had.
template <typename Description> CatalogueGroups BuildProjectMap(CProjectManager* project) {
    using Kind = ProjectUnitKind<Description>;
    if (project == nullptr) {
        return {};
    }
    (project->*Kind::Collect)();
    CatalogueGroups groups;
    for (Description description : (project->*Kind::List)()) {
        if (description.Name.empty()) {
            continue;
        }
        (project->*Kind::GetInterface)(description.Name, description.*Kind::DeclaredInputCount, description);
        const int inputs = static_cast<int>((description.*Kind::Inputs).size());
        const int outputs = static_cast<int>((description.*Kind::Outputs).size());
        const auto [entry, created] = groups.try_emplace({description.Name, inputs, outputs});
        if (created) {
            entry->second.Name2 = description.Name;
        }
        CatalogueFunction member;
        member.Name2 = description.Name;
        member.Library = Kind::Library;
        member.IsNumbering = Kind::IsAlgoblock ? 1 : 0;
        member.IsProjectFunction = Kind::IsAlgoblock ? 0 : 1;
        member.IsProjectAlgoblock = Kind::IsAlgoblock ? 1 : 0;
        member.DeclaredArgCount = inputs;
        entry->second.Members.try_emplace(description.Name, std::move(member));
    }
    return groups;
}

} // namespace

CFBDFuncAlgoblockInserter::CFBDFuncAlgoblockInserter(const VLTargetCode& target, CProjectManager* project)
    : project_(project), libraries_(std::make_unique<analysis::LibrarianCache>(target)) {
    Rebuild();
}

int CFBDFuncAlgoblockInserter::LoadLibraries(const VLTargetCode& target) {
    if (!nextLibraries_) {
        // Its construction reads the libraries too, but without telling whether that worked: the read that counts
        // is the one below.
        nextLibraries_ = std::make_unique<analysis::LibrarianCache>(target);
    }
    if (!nextLibraries_->Load(target)) {
        return 0;
    }
    std::swap(libraries_, nextLibraries_);
    Rebuild();
    return 1;
}

std::string CFBDFuncAlgoblockInserter::StripTypeSuffix(const std::string& name) {
    // Lower-casing keeps every character's length, so a place in the lowered name is the same place in the name.
    const std::string lowered = win::CharLowerA(name);
    for (const std::string& suffix : LowerCaseSuffixes()) {
        const std::size_t position = lowered.find(suffix);
        if (position != std::string::npos && position > 0) {
            return name.substr(0, position);
        }
    }
    return name;
}

int CFBDFuncAlgoblockInserter::Rebuild() {
    items_.clear();
    CatalogueItem allFunctions;
    allFunctions.ShortName = AllFunctionsName;
    allFunctions.Description = AllFunctionsDescription;
    for (int i = 0; i < libraries_->GetLibraryCount(); ++i) {
        const CachedLibrary& library = libraries_->GetLibrary(i);
        CatalogueItem item;
        item.Library = &library;
        item.ShortName = library.GetName();
        item.Description = library.GetDescription();
        item.Count = library.GetFunctionCount();
        item.Groups = BuildLibraryMap(item);
        // A name that two libraries have stays with the first.
        allFunctions.Groups.insert(item.Groups.begin(), item.Groups.end());
        items_.push_back(std::move(item));
    }
    items_.insert(items_.begin(), std::move(allFunctions));
    items_.push_back(MakeProjectFunctionsItem());
    items_.push_back(MakeProjectAlgoblocksItem());
    return 1;
}

CatalogueGroups CFBDFuncAlgoblockInserter::BuildLibraryMap(const CatalogueItem& item) const {
    CatalogueGroups groups;
    const CachedLibrary& library = *item.Library;
    for (int i = 0; i < library.GetFunctionCount(); ++i) {
        const CachedFunction& function = library.GetFunction(i);
        for (const Side side : {Side::First, Side::Second}) {
            const std::string& name = NameOn(function, side);
            if (name.empty()) {
                continue;
            }
            const CatalogueKey key = KeyOf(function, side);
            const CachedFunction& named = FirstNamed(library, side, name);
            const auto [entry, created] = groups.try_emplace(key);
            CatalogueGroup& group = entry->second;
            if (created) {
                const Side other = side == Side::First ? Side::Second : Side::First;
                NameOn(group, side) = key.Name;
                NameOn(group, other) = StripTypeSuffix(NameOn(function, other));
                group.Description = named.GetDescription();
            }
            group.Members.try_emplace(name, LibraryMember(named, function, item.ShortName));
        }
    }
    // A group of one member is shown under the member's full names.
    for (auto& [key, group] : groups) {
        if (group.Members.size() == 1) {
            group.Name1 = group.Members.begin()->second.Name1;
            group.Name2 = group.Members.begin()->second.Name2;
        }
    }
    return groups;
}

CatalogueGroups CFBDFuncAlgoblockInserter::BuildProjectFunctionMap() const {
    return BuildProjectMap<ProjectFunctionDescription>(project_);
}

CatalogueGroups CFBDFuncAlgoblockInserter::BuildProjectAlgoblockMap() const {
    return BuildProjectMap<ProjectAlgoblockDescription>(project_);
}

CatalogueItem CFBDFuncAlgoblockInserter::MakeProjectFunctionsItem() const {
    return MakeItem(ProjectFunctionsName, ProjectFunctionsDescription, BuildProjectFunctionMap());
}

CatalogueItem CFBDFuncAlgoblockInserter::MakeProjectAlgoblocksItem() const {
    return MakeItem(ProjectAlgoblocksName, ProjectAlgoblocksDescription, BuildProjectAlgoblockMap());
}

void CFBDFuncAlgoblockInserter::Refresh(const char* shortName,
                                        CatalogueGroups (CFBDFuncAlgoblockInserter::*build)() const) {
    for (CatalogueItem& item : items_) {
        if (item.ShortName == shortName) {
            item.Groups = (this->*build)();
            item.Count = static_cast<int>(item.Groups.size());
            return;
        }
    }
}

int CFBDFuncAlgoblockInserter::RefreshProjectFunctions() {
    Refresh(ProjectFunctionsName, &CFBDFuncAlgoblockInserter::BuildProjectFunctionMap);
    return 1;
}

int CFBDFuncAlgoblockInserter::RefreshProjectAlgoblocks() {
    Refresh(ProjectAlgoblocksName, &CFBDFuncAlgoblockInserter::BuildProjectAlgoblockMap);
    return 1;
}

int CFBDFuncAlgoblockInserter::RefreshProjectItems() {
    const std::size_t kept = 1 + static_cast<std::size_t>(libraries_->GetLibraryCount());
    if (items_.size() > kept) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
        items_.push_back(MakeProjectFunctionsItem());
        items_.push_back(MakeProjectAlgoblocksItem());
    }
    return 1;
}

} // namespace studio
