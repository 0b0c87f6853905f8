// The project's own functions, procedures and algoblocks: collected from the project's files, their
// interfaces read from the scheme that is the unit or from the header in a text file.
#include "common/WindowsPath.h"
#include "platform/win/AnsiCompare.h"
#include "studio/project/CProjectManager.h"

namespace studio {

namespace {

// Lets CollectUnits and ReadUnitInterface serve both functions and algoblocks through member
// pointers. The general template has no body, so using it with another description type fails to
// compile.
template <typename Description> struct UnitTraits;

template <> struct UnitTraits<ProjectFunctionDescription> {
    static constexpr std::int32_t UnitKind = FrameState::Function;
    static constexpr auto Headers = &UnitHeaders::functions;
    static constexpr auto Inputs = &ProjectFunctionDescription::Arguments;
    static constexpr auto Outputs = &ProjectFunctionDescription::Returns;
    static constexpr auto DeclaredCount = &ProjectFunctionDescription::DeclaredArgCount;
};

template <> struct UnitTraits<ProjectAlgoblockDescription> {
    static constexpr std::int32_t UnitKind = FrameState::Algoblock;
    static constexpr auto Headers = &UnitHeaders::algoblocks;
    static constexpr auto Inputs = &ProjectAlgoblockDescription::Inputs;
    static constexpr auto Outputs = &ProjectAlgoblockDescription::Outputs;
    static constexpr auto DeclaredCount = &ProjectAlgoblockDescription::DeclaredInputCount;
};

std::vector<Declaration> Declarations(const std::vector<UnitVariable>& variables) {
    std::vector<Declaration> declarations;
    for (const UnitVariable& variable : variables) {
        declarations.push_back({variable.name, variable.type, 0});
    }
    return declarations;
}

} // namespace

// The text of an open document goes first, so edits that are not yet saved count as well. The file
// on disk is read only when the callback is missing or has no text for this file. Without a header
// reader the result is empty.
UnitHeaders CProjectManager::ReadUnitHeaders(const ProjectFileEntry& file) const {
    if (environment_.headers == nullptr) {
        return {};
    }
    if (environment_.documents.openText) {
        if (const std::optional<std::string> text = environment_.documents.openText(file)) {
            return environment_.headers->ParseText(*text);
        }
    }
    // Only a plain file name is joined to the project folder; with any other name the file is
    // treated as having no headers.
    if (!common::IsPlainFileName(file.name)) {
        return {};
    }
    return environment_.headers->ParseFile(common::FindPathIgnoringCase(folder_ + "/" + file.name));
}

// Rebuilds the list in file order. A diagram of the wanted kind gives one unit named after the
// file, while a text file gives one for each matching header, so the same name can appear several
// times.
template <typename Description> void CProjectManager::CollectUnits(std::vector<Description>& list) {
    using Traits = UnitTraits<Description>;
    list.clear();
    for (const auto& file : model_.GetFiles()) {
        if (file->frameState.documentKind == FbdDocument && file->frameState.unitKind == Traits::UnitKind) {
            Description description;
            // The name is set beforehand because ReadUnitInterface returns without touching the
            // description when the scheme cannot be read; the unit is then still listed by name.
            description.Name = file->baseName;
            ReadUnitInterface(file->baseName, std::nullopt, description);
            list.push_back(std::move(description));
        } else if (file->frameState.documentKind == TextDocument) {
            const UnitHeaders headers = ReadUnitHeaders(*file);
            for (const UnitHeader& header : headers.*Traits::Headers) {
                Description description;
                description.Name = header.name;
                // For a unit in a text file only the number of inputs is recorded here;
                // ReadUnitInterface supplies the declarations when they are asked for.
                description.*Traits::DeclaredCount = static_cast<std::int32_t>(header.inputs.size());
                list.push_back(std::move(description));
            }
        }
    }
}

// Looks through the diagrams first and then the units in text files. The result is 0 when a
// diagram cannot be read or readScheme returns false. It is 1 in the other cases, including an
// unknown name, where the description stays as the caller passed it. The name is taken by value,
// so it survives the reset even if it came from the description itself.
template <typename Description>
int CProjectManager::ReadUnitInterface(std::string name, std::optional<int> inputCount, Description& description) {
    using Traits = UnitTraits<Description>;
    for (const auto& file : model_.GetFiles()) {
        if (file->frameState.documentKind != FbdDocument || file->frameState.unitKind != Traits::UnitKind ||
            !win::EqualNoCase(file->baseName, name)) {
            continue;
        }
        if (!environment_.documents.readScheme || !common::IsPlainFileName(file->name)) {
            return 0;
        }
        SchemeInterface dictionaries;
        const bool closed = environment_.documents.readScheme(common::FindPathIgnoringCase(folder_ + "/" + file->name),
                                                              *file, dictionaries);
        description = Description();
        description.Name = name;
        description.*Traits::Inputs = std::move(dictionaries.arguments);
        description.*Traits::Outputs = std::move(dictionaries.results);
        return closed ? 1 : 0;
    }
    // The unit list serves only to find the file. Its headers are then read again, because the
    // list does not hold inputs and outputs.
    for (const auto& unit : model_.GetUnits()) {
        if (unit->frameState.documentKind != TextDocument || unit->frameState.unitKind != Traits::UnitKind ||
            !win::EqualNoCase(unit->name, name)) {
            continue;
        }
        const int fileIndex = model_.FindFile(unit->fileName);
        if (fileIndex < 0) {
            return 1;
        }
        const UnitHeaders headers = ReadUnitHeaders(*model_.GetFiles()[fileIndex]);
        // Several headers may share a name and differ in their inputs. For headers with one and
        // two inputs, an inputCount of 2 skips the first and stops at the second. Without a count
        // the loop runs on, and the last header of that name remains in the description.
        for (const UnitHeader& header : headers.*Traits::Headers) {
            if (!win::EqualNoCase(header.name, name) ||
                (inputCount && static_cast<int>(header.inputs.size()) != *inputCount)) {
                continue;
            }
            description = Description();
            description.Name = header.name;
            description.*Traits::Inputs = Declarations(header.inputs);
            description.*Traits::Outputs = Declarations(header.outputs);
            if (inputCount) {
                break;
            }
        }
        // Only the file of the first matching unit is searched, even if another file has a header
        // with the wanted number of inputs.
        return 1;
    }
    return 1;
}

int CProjectManager::CollectProjectFunctions() {
    CollectUnits(functionList_);
    return 1;
}

int CProjectManager::CollectProjectAlgoblocks() {
    CollectUnits(algoblockList_);
    return 1;
}

// Procedures are listed by name and document kind alone, so no scheme is opened for a diagram.
int CProjectManager::CollectProjectProcedures() {
    procedureList_.clear();
    for (const auto& file : model_.GetFiles()) {
        if (file->frameState.documentKind == FbdDocument && file->frameState.unitKind == FrameState::Procedure) {
            procedureList_.push_back({file->baseName, FbdDocument});
        } else if (file->frameState.documentKind == TextDocument) {
            for (const UnitHeader& header : ReadUnitHeaders(*file).procedures) {
                procedureList_.push_back({header.name, TextDocument});
            }
        }
    }
    return 1;
}

int CProjectManager::ReadFunctionInterface(const std::string& name, ProjectFunctionDescription& description) {
    return ReadUnitInterface(name, std::nullopt, description);
}

// The count picks among headers of the same name in a text file. For a diagram it is not compared,
// since the file name already decides.
int CProjectManager::GetFunctionInterface(const std::string& name, int argumentCount,
                                          ProjectFunctionDescription& description) {
    return ReadUnitInterface(name, argumentCount, description);
}

int CProjectManager::ReadAlgoblockInterface(const std::string& name, ProjectAlgoblockDescription& description) {
    return ReadUnitInterface(name, std::nullopt, description);
}

int CProjectManager::GetAlgoblockInterface(const std::string& name, int inputCount,
                                           ProjectAlgoblockDescription& description) {
    return ReadUnitInterface(name, inputCount, description);
}

} // namespace studio
