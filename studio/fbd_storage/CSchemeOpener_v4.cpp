#include "studio/fbd_storage/CSchemeOpener_v4.h"

#include "common/WindowsPath.h"
#include "fbdformat/FbdOldTableDefinitions.h"
#include "fbdformat/FbdSchemeFile.h"
#include "platform/win/AnsiCase.h"
#include "studio/fbd_storage/CSchemeOpener_v3.h"
#include "studio/fbd_storage/ConstantNameRepair.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/NameFunctions.h"
#include "studio/source_text/CStDeclaration.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

using fbdformat::FbdRecord;

namespace {

constexpr int32_t ProgramUnit = 2;
constexpr int32_t ProcedureUnit = 4;
constexpr int32_t ProgramScheme = 1;
constexpr int32_t ProcedureScheme = 2;
// What a procedure call of version 3 called: a procedure of the project.
constexpr int32_t ProjectProcedureCall = 1;

// The break style the properties of version 3 lack is that of a new file.
FbdRecord ConvertProperties(const FbdRecord& carried, int32_t unitKind) {
    std::vector<uint8_t> bytes = carried.Bytes();
    const std::vector<uint8_t> newFile = fbdformat::NewSchemeProperties().Bytes();
    const auto version3Size = fbdformat::OldSchemeTable(3, fbdformat::FbdProperties).recordSize;
    std::copy(newFile.begin() + version3Size, newFile.begin() + static_cast<std::ptrdiff_t>(bytes.size()),
              bytes.begin() + version3Size);
    FbdRecord properties(carried.Table(), bytes);
    if (unitKind == ProgramUnit)
        properties.SetInt(FbdField::FBDSchemeType, ProgramScheme);
    else if (unitKind == ProcedureUnit)
        properties.SetInt(FbdField::FBDSchemeType, ProcedureScheme);
    return properties;
}

// Variables of the types 1 to 5 live in the controller's database, those of 6 to 8 in the program; another type
// keeps no pattern.
void SetPattern(FbdRecord& variable) {
    const int32_t type = variable.GetInt(FbdField::FBDVariableType);
    if (type >= 1 && type <= 5)
        variable.SetInt(FbdField::FBDVariablePattern, 1);
    else if (type >= 6 && type <= 8)
        variable.SetInt(FbdField::FBDVariablePattern, 2);
}

// Version 3 named the file of the called procedure, relative to the project folder: a diagram by its file name,
// a text program by the first procedure it declares. The name was written on Windows, in any letter case.
std::string ProcedureName(const std::string& file, const std::string& projectFolder) {
    if (GetFileExtension(file) == "dfb")
        return GetFileBaseName(file);
    const std::string path = common::FindPathIgnoringCase(common::ToPosixSeparators(projectFolder + "/" + file));
    static const CKeyWordsStore keywords;
    CStDeclaration declaration(keywords);
    if (declaration.ParseFile(path) && !declaration.GetProcedures().empty())
        return declaration.GetProcedures().front().name;
    return file;
}

// The dictionary type of a constant element's value type; none for a type the dictionary does not know.
std::string DictionaryType(int32_t valueType) {
    switch (valueType) {
    case 1:
        return "REAL";
    case 2:
        return "INT";
    case 3:
        return "BOOL";
    case 4:
        return "STRING";
    default:
        return {};
    }
}

bool HasName(const OldSchemeRecords::RecordList& records, fbdformat::FbdFieldName field, std::string_view name) {
    return std::any_of(records.begin(), records.end(),
                       [&](const FbdRecord& record) { return win::CompareNoCase(record.GetText(field), name) == 0; });
}

// A constant the elements use gets a row of the dictionary unless a row of that name is there already; a new row
// takes an id above every id in use, so that it replaces no row when the dictionary is written under its ids.
void AddConstantsOfElements(OldSchemeRecords& scheme) {
    OldSchemeRecords::RecordList& dictionary = scheme.Records(fbdformat::FbdDictionaryConstantKind);
    const OldSchemeRecords::RecordList& elements = scheme.Records(fbdformat::FbdConstantKind);
    int32_t nextId = 1;
    for (const FbdRecord& constant : dictionary)
        nextId = std::max(nextId, constant.RecordId() + 1);
    const fbdformat::FbdTableDefinition& layout =
        fbdformat::OldSchemeTable(CSchemeOpener_v4::Version, fbdformat::FbdDictionaryConstantKind);
    for (const FbdRecord& element : elements) {
        const std::string name = element.GetText(FbdField::FBDText);
        if (HasName(dictionary, FbdField::FBDDictName, name))
            continue;
        FbdRecord& constant = dictionary.emplace_back(layout);
        constant.SetInt(FbdField::RecordID, nextId++);
        constant.SetText(FbdField::FBDDictName, name);
        constant.SetText(FbdField::FBDDictType, DictionaryType(element.GetInt(FbdField::FBDValueType)));
        constant.SetText(FbdField::FBDDictValue, element.GetText(FbdField::FBDValue));
    }
}

} // namespace

CSchemeOpener_v4::CSchemeOpener_v4(const std::string& fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)) {}

CSchemeOpener_v4::CSchemeOpener_v4(const CSchemeOpener_v3& previous, int32_t unitKind, const std::string& projectFolder)
    : OldSchemeOpener(previous.Content().CarriedTo(Version)) {
    records_.Properties() = ConvertProperties(records_.Properties(), unitKind);
    for (FbdRecord& variable : records_.Records(fbdformat::FbdVariableKind))
        SetPattern(variable);
    for (FbdRecord& variable : records_.Records(fbdformat::FbdVariableDAKind))
        SetPattern(variable);
    for (FbdRecord& call : records_.Records(fbdformat::FbdProcedureCallKind)) {
        call.SetText(FbdField::FBDText, ProcedureName(call.GetText(FbdField::FBDText), projectFolder));
        call.SetInt(FbdField::FBDProcedureCallType, ProjectProcedureCall);
    }
    AddConstantsOfElements(records_);
    ConstantNameRepair(records_, previous.FileName()).Run(ReplaceAllConstantNames);
}

} // namespace studio
