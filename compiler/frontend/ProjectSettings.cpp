/*
 * Reads an INI-style project file into the translation target, paths, source file names and three
 * dictionaries whose entries are syntax tree nodes. Read empties the old state, refuses a UTF-8
 * file and then runs the parts in a fixed order. The target comes first because the version it
 * stores decides whether paths and files are read at all. Constants, variables and arrays follow,
 * each new name being checked against everything declared so far. A part that fails makes Read
 * return false, but what was already stored stays until the next Clear.
 */
#include "compiler/frontend/ProjectSettings.h"

#include "common/CPrivateProfileFile.h"
#include "common/WindowsPath.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodePositionSetter.h"
#include "compiler/frontend/RealConstant.h"
#include "compiler/frontend/StringConstant.h"
#include "compiler/frontend/TranslationContext.h"

#include <array>
#include <utility>

namespace frontend {

namespace {

constexpr std::string_view ProjectSection = "PROJECT";
constexpr std::string_view ConstantsSection = "CONSTANTS";
constexpr std::string_view VariablesSection = "VARIABLES";

// Buffer sizes of the reads, one more than the characters they keep.
constexpr std::size_t PathSize = 260;
constexpr std::size_t FileNameSize = 512;
constexpr std::size_t ConstantTextSize = 1024;
constexpr std::size_t VariableTextSize = 64;

// Clear sets the version to 0, which is not accepted, so ReadPaths and ReadFiles take nothing
// until ReadTarget has stored an accepted one.
bool IsAcceptedVersion(int32_t version) {
    return version == 4 || version == 6 || version == 7;
}

// Prefix "const", index 3 and field "value" give "const3_value".
std::string EntryKey(std::string_view prefix, int32_t index, std::string_view field) {
    return std::string(prefix) + std::to_string(index) + "_" + std::string(field);
}

// The initial value of a dictionary entry of the given type, carrying the type code `valueType`; none for a
// string entry whose value is missing or empty, which is left out of the dictionary.
std::unique_ptr<Node> ReadValue(const common::CPrivateProfileFile& file, std::string_view section,
                                const std::string& key, int typeCode, int valueType, std::size_t textSize) {
    switch (typeCode) {
    case DataType::String: {
        std::string text;
        // With an empty default, a length of 0 covers both a missing key and an empty value.
        if (file.ReadString(section, key, text, textSize, "") == 0)
            return nullptr;
        return std::make_unique<StringConstant>(std::move(text));
    }
    // A number has no such way to be left out: a missing key reads as 0 and the entry is still
    // declared. The default branch below does the same for logical and integer types.
    case DataType::Real32:
    case DataType::Real64:
        return std::make_unique<RealConstant>(file.ReadDouble(section, key, 0.0), valueType);
    default:
        return std::make_unique<IntegerConstant>(file.ReadInt(section, key, 0), valueType);
    }
}

// Gives a dictionary declaration and its sub-nodes the entry's table and entry ids as their position.
template <class Info> std::unique_ptr<Info> Positioned(std::unique_ptr<Info> info, int32_t tableId, int32_t entryId) {
    // ReadEntryHead puts the same pair of ids into its duplicate-name error, so messages about an
    // entry point to one place whichever step raises them.
    NodePositionSetter setter(tableId, entryId);
    info->Accept(setter);
    return info;
}

} // namespace

// What ReadEntryHead needs to know about the dictionary it reads for. Variables and arrays share
// section and prefix, and differ in the message raised for a name already taken.
struct ProjectSettings::DictionaryKeys {
    std::string_view section;
    std::string_view prefix;
    // The buffer size of the entry's texts.
    std::size_t textSize;
    MessageId notUnique;
};

// Compares without regard to case, so "int" and "INT16" both give Integer16, and "Real" and
// "REAL32" both give Real32. A name outside the table gives no code, which makes ReadEntryHead
// fail.
std::optional<int> ProjectSettings::TypeCode(std::string_view typeName) {
    static constexpr std::array<std::pair<std::string_view, int>, 10> types = {{
        {"BOOL", DataType::Logical},
        {"INT", DataType::Integer16},
        {"INT8", DataType::Integer8},
        {"INT16", DataType::Integer16},
        {"INT32", DataType::Integer32},
        {"INT64", DataType::Integer64},
        {"REAL", DataType::Real32},
        {"REAL32", DataType::Real32},
        {"REAL64", DataType::Real64},
        {"STRING", DataType::String},
    }};
    for (const auto& [name, code] : types) {
        if (win::lstrcmpiA(typeName, name) == 0)
            return code;
    }
    return std::nullopt;
}

bool ProjectSettings::Read(const std::string& projectFilePath) {
    // Names left from an earlier read would otherwise be reported as duplicates.
    Clear();
    if (TranslationContext* context = TranslationContext::Active())
        context->SetCurrentFileName(projectFilePath);
    common::CPrivateProfileFile file;
    file.Open(projectFilePath, 0);
    // The folder keeps its trailing slash, so a file name can be appended directly:
    // "work/plant.prj" gives "work/", and a path without a slash gives an empty folder.
    const std::size_t slash = projectFilePath.rfind('/');
    folder_ = slash == std::string::npos ? std::string() : projectFilePath.substr(0, slash + 1);
    projectFile_ = projectFilePath;
    // The folder and project file name are already set when the file is refused here; the other
    // settings stay as Clear left them.
    if (file.StoredInUtf8()) {
        // Read as Windows-1251, such a file shows no [PROJECT] section, and its Russian names come out garbled. The
        // line says why the file is refused; the error numbers stay those of a file that cannot be read.
        ReportProgress("Файл проекта '" + projectFilePath +
                       "' сохранён в кодировке UTF-8, а не в кодировке Windows-1251 файлов проекта.");
        return false;
    }

    // Every part is read whatever the others gave, so that one read reports every duplicate name.
    const bool targetRead = ReadTarget(file);
    ReadPaths(file);
    const bool filesRead = ReadFiles(file);
    const bool constantsRead = ReadConstants(file);
    const bool variablesRead = ReadVariables(file);
    const bool arraysRead = ReadArrays(file);
    file.Close();
    return targetRead && filesRead && constantsRead && variablesRead && arraysRead;
}

void ProjectSettings::Clear() {
    version_ = 0;
    folder_.clear();
    projectFile_.clear();
    target_ = {};
    variableCheck_ = false;
    controllerDbFolder_.clear();
    files_.clear();
    constants_.clear();
    variables_.clear();
    arrays_.clear();
}

// The version is stored before it is checked, so a refused one, such as 5, remains visible to the
// later parts and stops them too. The target then keeps its cleared value.
bool ProjectSettings::ReadTarget(const common::CPrivateProfileFile& file) {
    version_ = file.ReadInt(ProjectSection, "version", 0);
    if (!IsAcceptedVersion(version_))
        return false;
    // The casts keep the low 16 bits of these two values: 65537 would become 1.
    target_.m_rts = static_cast<uint16_t>(file.ReadInt(ProjectSection, "target_rts", 0));
    target_.m_os = static_cast<uint16_t>(file.ReadInt(ProjectSection, "target_os", 0));
    target_.m_ver = static_cast<uint32_t>(file.ReadInt(ProjectSection, "target_ver", 0));
    return true;
}

// Has no result of its own: a missing path gives an empty folder and a missing "variablecontrol"
// leaves the check off, and neither fails the read.
void ProjectSettings::ReadPaths(const common::CPrivateProfileFile& file) {
    if (!IsAcceptedVersion(version_))
        return;
    std::string path;
    file.ReadString(ProjectSection, "path", path, PathSize, "");
    controllerDbFolder_ = common::ToPosixSeparators(path);
    variableCheck_ = file.ReadInt(ProjectSection, "variablecontrol", 0) != 0;
}

bool ProjectSettings::ReadFiles(const common::CPrivateProfileFile& file) {
    if (!IsAcceptedVersion(version_))
        return false;
    // The count is an upper bound. Each file has its own section, FILE1, FILE2 and so on, and the
    // first one without a name ends the list without failing: with a count of 5 and no name in
    // FILE3, two files are taken.
    const int32_t count = file.ReadInt(ProjectSection, "files", 0);
    for (int32_t i = 1; i <= count; ++i) {
        std::string name;
        if (file.ReadString("FILE" + std::to_string(i), "name", name, FileNameSize, "") == 0)
            break;
        files_.insert(common::ToPosixSeparators(name));
    }
    return true;
}

bool ProjectSettings::ReadConstants(const common::CPrivateProfileFile& file) {
    static constexpr DictionaryKeys ConstantKeys{ConstantsSection, "const", ConstantTextSize,
                                                 MessageId::ConstantNotUnique};
    const int32_t tableId = file.ReadInt(ConstantsSection, "table_id", 0);
    const int32_t count = file.ReadInt(ConstantsSection, "count", 0);
    for (int32_t i = 1; i <= count; ++i) {
        // A missing name, a duplicate or an unknown type ends this part with failure; the
        // constants stored before it remain.
        const std::optional<EntryHead> entry = ReadEntryHead(file, ConstantKeys, tableId, i);
        if (!entry)
            return false;
        const auto& [id, name, typeCode] = *entry;
        // The type code is passed twice because a constant's value carries the declared type,
        // whereas ReadVariables passes None.
        auto value =
            ReadValue(file, ConstantsSection, EntryKey("const", i, "value"), typeCode, typeCode, ConstantTextSize);
        // A string constant without text is skipped, not failed. Its name is not stored, so a
        // later entry may still use it.
        if (!value)
            continue;
        auto info = std::make_unique<ConstantInfo>(typeCode, std::make_unique<Identifier>(name), std::move(value));
        // ReadEntryHead has just checked the name against all three dictionaries, so emplace does
        // not meet an existing key.
        constants_.emplace(name, Positioned(std::move(info), tableId, id));
    }
    return true;
}

bool ProjectSettings::ReadVariables(const common::CPrivateProfileFile& file) {
    static constexpr DictionaryKeys VariableKeys{VariablesSection, "var", VariableTextSize,
                                                 MessageId::VariableNotUnique};
    const int32_t tableId = file.ReadInt(VariablesSection, "table_id", 0);
    const int32_t count = file.ReadInt(VariablesSection, "count", 0);
    for (int32_t i = 1; i <= count; ++i) {
        // A non-zero dimension marks an array, which shares this section and numbering and is left
        // to ReadArrays. The test must precede ReadEntryHead, or an array's name would be checked
        // here as a variable's. With var1 lacking a dimension and var2 having 10, var1 is read
        // here and var2 there.
        if (file.ReadInt(VariablesSection, EntryKey("var", i, "dimension"), 0) != 0)
            continue;
        const std::optional<EntryHead> entry = ReadEntryHead(file, VariableKeys, tableId, i);
        // A gap in the numbering also ends the part here: the missing dimension reads as 0, and
        // then the name is not found.
        if (!entry)
            return false;
        const auto& [id, name, typeCode] = *entry;
        // The type of the initial value is settled by the semantic analysis.
        auto value =
            ReadValue(file, VariablesSection, EntryKey("var", i, "value"), typeCode, DataType::None, VariableTextSize);
        if (!value)
            continue;
        auto info = std::make_unique<VariableInfo>(typeCode, std::make_unique<Identifier>(name), std::move(value));
        variables_.emplace(name, Positioned(std::move(info), tableId, id));
    }
    return true;
}

bool ProjectSettings::ReadArrays(const common::CPrivateProfileFile& file) {
    static constexpr DictionaryKeys ArrayKeys{VariablesSection, "var", VariableTextSize, MessageId::ArrayNotUnique};
    const int32_t tableId = file.ReadInt(VariablesSection, "table_id", 0);
    // This part passes over every entry that is no array, missing ones too, so only the bound ends it.
    const int32_t count = file.CountEntries(VariablesSection, {"var"}, file.ReadInt(VariablesSection, "count", 0));
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t dimension = file.ReadInt(VariablesSection, EntryKey("var", i, "dimension"), 0);
        if (dimension == 0)
            continue;
        const std::optional<EntryHead> entry = ReadEntryHead(file, ArrayKeys, tableId, i);
        if (!entry)
            return false;
        const auto& [id, name, typeCode] = *entry;
        // An array takes its dimension where a variable takes its initial value; the entry's
        // "value" key is not read.
        auto info = std::make_unique<ArrayInfo>(typeCode, std::make_unique<Identifier>(name),
                                                std::make_unique<IntegerConstant>(dimension, DataType::None));
        arrays_.emplace(name, Positioned(std::move(info), tableId, id));
    }
    return true;
}

// Reads what the three kinds of entry have in common. The id comes first because the duplicate
// message needs it, and the name is checked before the type, so a duplicate is reported even when
// its type is unknown. Only the duplicate raises a message here; a missing name or unknown type
// just gives no entry.
std::optional<ProjectSettings::EntryHead> ProjectSettings::ReadEntryHead(const common::CPrivateProfileFile& file,
                                                                         const DictionaryKeys& keys, int32_t tableId,
                                                                         int32_t index) const {
    EntryHead entry{file.ReadInt(keys.section, EntryKey(keys.prefix, index, "id"), 0), std::string(), 0};
    if (file.ReadString(keys.section, EntryKey(keys.prefix, index, "name"), entry.name, keys.textSize, "") == 0)
        return std::nullopt;
    if (IsDeclared(entry.name)) {
        ReportError(Error(keys.notUnique, tableId, entry.id, entry.name));
        return std::nullopt;
    }
    std::string typeName;
    file.ReadString(keys.section, EntryKey(keys.prefix, index, "type"), typeName, keys.textSize, "");
    const std::optional<int> typeCode = TypeCode(typeName);
    if (!typeCode)
        return std::nullopt;
    entry.typeCode = *typeCode;
    return entry;
}

// The three dictionaries form one name space. As constants are read first, a variable named like a
// constant is the one refused, with VariableNotUnique.
bool ProjectSettings::IsDeclared(const std::string& name) const {
    return constants_.contains(name) || variables_.contains(name) || arrays_.contains(name);
}

} // namespace frontend
