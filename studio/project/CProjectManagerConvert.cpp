// The conversion of project files of older IDE versions: version 2 to 4, versions 4 and 5 to 7.
#include "common/CPrivateProfileFile.h"
#include "common/PrintfText.h"
#include "common/WindowsPath.h"
#include "platform/ui/MessageService.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectBackup.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/TransactedProfileFile.h"
#include "studio/shell/NameFunctions.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace studio {

namespace texts = project_texts;

namespace {

// Old files kept values of any length; the current reader takes 63 characters of each.
constexpr std::size_t ValueSize = 64;

// What an edit step hands on to the scheme step. fileKind decides whether the file is converted as
// a diagram; unitKind is read only by the version 2 conversion, so the other one leaves it at its
// default.
struct OldProjectFile {
    std::string path;
    std::int32_t fileKind = 0;
    std::int32_t unitKind = FrameState::Procedure;
};

void ShowConversionError(const std::string& text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
}

// Refuses the conversion over a key whose value it cannot take.
bool RefuseValue(const std::string& value, const std::string& key, const std::string& section) {
    ShowConversionError(common::PrintfText(texts::NotConvertible, value.c_str(), key.c_str(), section.c_str()));
    // Returning false lets an edit step refuse and stop in one statement, before anything is
    // committed.
    return false;
}

// The path of a file the project names; none for a name that leaves the project folder.
std::optional<std::string> ProjectFilePath(const std::string& folder, const std::string& name) {
    if (!common::IsPlainFileName(name)) {
        return std::nullopt;
    }
    return common::FindPathIgnoringCase(folder + "/" + name);
}

using EditProjectFile = std::function<bool(TransactedProfileFile& writer, std::vector<OldProjectFile>& files)>;
using ConvertScheme = std::function<bool(const OldProjectFile&)>;

// The steps both conversions share. Every edit gathers in memory and the file is written once, after every
// value has been checked: a refused project keeps its file as it was. Schemes are converted only after that,
// and a scheme conversion broken off puts the backed-up files back, the project file with them.
bool ConvertOldProject(const std::string& folder, const std::string& filePath, const char* backupName,
                       const OldSchemeConversion& schemes, const EditProjectFile& edit,
                       const ConvertScheme& convertScheme) {
    // The backup comes before the writer is even opened, so a failure here leaves the project file
    // untouched, and Restore has a full starting point later.
    ProjectBackup backup(folder, folder + "/" + backupName);
    if (!backup.Make()) {
        ShowConversionError(common::PrintfText(texts::BackupFailed, backup.GetBackupFolder().c_str()));
        return false;
    }
    TransactedProfileFile writer;
    writer.Open(filePath);
    std::vector<OldProjectFile> files;
    // Leaving here skips Commit, so the edits gathered so far never reach the file.
    if (!writer.BeginWrite(false) || !edit(writer, files)) {
        return false;
    }
    // These pointers refer to elements of files, which must not grow or shrink from here on.
    std::vector<const OldProjectFile*> diagrams;
    for (const OldProjectFile& file : files) {
        if (file.fileKind == FbdDocument) {
            diagrams.push_back(&file);
        }
    }
    // Checked before Commit, so that a project whose diagrams cannot be converted is refused with
    // its file unchanged. A project of text files alone needs no converter and passes.
    if (!diagrams.empty() && !schemes.resetConstantReplacement) {
        ShowConversionError(texts::NoSchemeConverter);
        return false;
    }
    // The point after which the project file itself is changed; from here on a failure has to go
    // through Restore.
    if (!writer.Commit()) {
        ShowConversionError(common::PrintfText(texts::NoAccess, filePath.c_str()));
        return false;
    }
    if (diagrams.empty()) {
        return true;
    }
    // Called once for the whole project, before the first diagram, and not again between diagrams.
    schemes.resetConstantReplacement();
    for (const OldProjectFile* diagram : diagrams) {
        // The first diagram that fails ends the loop, since the restore also undoes those
        // converted before it. If the restore fails too, the message names the backup folder so
        // the files can be found there. The conversion counts as failed either way.
        if (!convertScheme(*diagram)) {
            if (!backup.Restore()) {
                ShowConversionError(common::PrintfText(texts::RestoreFailed, backup.GetBackupFolder().c_str()));
            }
            return false;
        }
    }
    return true;
}

// Replaces the debug timings the old file held with fixed values, and sets the breakpoint file
// count to 0. Both conversions end their edits with it.
void WriteDebugDefaults(TransactedProfileFile& writer) {
    writer.WriteInt("DEBUG_SETTINGS", "cyclecount", 1000);
    writer.WriteInt("DEBUG_SETTINGS", "cycletime", 1000);
    writer.WriteInt("DEBUG_SETTINGS", "steptime", 500);
    writer.WriteInt("BREAKPOINTS", "file_count", 0);
}

// Rewrites a key that the file holds through the reader's buffer of the given size; missing keys stay missing.
void CutValue(const TransactedProfileFile& reader, TransactedProfileFile& writer, const std::string& section,
              const std::string& key, std::size_t size) {
    // Without this test, keys the old file never had would be added to it.
    if (writer.Pending().Value(section, key)) {
        writer.WriteString(section, key, reader.GetString(section, key, size));
    }
}

// Key names are built from prefix, number and field: "var", 2 and "_name" give "var2_name".
// Numbering starts at 1, and a missing count is read as 0. The table_id is written even when there
// are no entries to cut.
void CutDictionary(const TransactedProfileFile& reader, TransactedProfileFile& writer, const char* section,
                   std::int32_t tableId, const char* prefix, std::initializer_list<const char*> fields) {
    writer.WriteInt(section, "table_id", tableId);
    const std::int32_t count =
        common::CountedEntries(writer.Pending(), section, {prefix}, reader.GetInt(section, "count", 0));
    for (std::int32_t n = 1; n <= count; ++n) {
        for (const char* field : fields) {
            CutValue(reader, writer, section, prefix + std::to_string(n) + field, ValueSize);
        }
    }
}

} // namespace

// The edit reads old values through reader and puts new ones into writer, while ConvertOldProject
// decides when they reach the disk. The lambdas capture locals by reference, which holds because
// they run before this method returns.
bool CProjectManager::ConvertProjectV2(const TransactedProfileFile& reader) {
    const EditProjectFile edit = [&](TransactedProfileFile& writer, std::vector<OldProjectFile>& files) {
        // This has to be 4 and not CurrentVersion: AcceptVersion carries on from 4, and
        // ConvertProjectV4V5 does the remaining steps on the result.
        writer.WriteInt("PROJECT", "version", 4);
        const std::string target = reader.GetString("PROJECT", "target", PathSize);
        // The comparison is exact, so another spelling or a missing target refuses the whole
        // project.
        if (target != "so" && target != "controller") {
            return RefuseValue(target, "target", "PROJECT");
        }
        writer.WriteInt("PROJECT", "variablecontrol", 0);
        const std::int32_t count = reader.GetInt("PROJECT", "files", 0);
        std::string programName;
        for (std::int32_t d = 1; d <= count; ++d) {
            const std::string section = "FILE" + std::to_string(d);
            const std::string name = reader.GetString(section, "name", PathSize);
            const std::string language = reader.GetString(section, "language", PathSize);
            const std::optional<std::string> path = ProjectFilePath(folder_, name);
            if (!path) {
                return RefuseValue(name, "name", section);
            }
            OldProjectFile file{*path};
            if (language == "fbd") {
                file.fileKind = FbdDocument;
                // Only the first file can become the program, and only if it is a diagram. With
                // two "fbd" files, FILE1 is typed "program" and FILE2 "procedure"; if FILE1 is
                // "st", programName stays empty and the PROGRAMS list below is written with count
                // 0.
                if (d == 1) {
                    file.unitKind = FrameState::Program;
                    programName = name;
                }
                writer.WriteString(section, "type", d == 1 ? "program" : "procedure");
            } else if (language == "st") {
                file.fileKind = TextDocument;
                // Text files are typed "program" too, but they are not entered in the PROGRAMS
                // list.
                writer.WriteString(section, "type", "program");
            } else {
                return RefuseValue(language, "language", section);
            }
            writer.WriteInt(section, "bp_count", 0);
            files.push_back(std::move(file));
        }
        // The variable and constant tables start out with a count of 0, each with its own
        // table_id.
        writer.WriteInt("VARIABLES", "table_id", 320);
        writer.WriteInt("VARIABLES", "count", 0);
        writer.WriteInt("CONSTANTS", "table_id", 321);
        writer.WriteInt("CONSTANTS", "count", 0);
        if (programName.empty()) {
            writer.WriteInt("PROGRAMS", "count", 0);
        } else {
            // At most one program is listed, because programName can only come from FILE1. Its
            // line is 0, and program1_filename keeps the name exactly as the file section gives
            // it.
            writer.WriteInt("PROGRAMS", "count", 1);
            writer.WriteString("PROGRAMS", "program1_name", GetFileBaseName(programName));
            writer.WriteInt("PROGRAMS", "program1_line", 0);
            writer.WriteString("PROGRAMS", "program1_filename", programName);
        }
        writer.WriteInt("DEBUG_VARIABLES", "count", 0);
        WriteDebugDefaults(writer);
        return true;
    };
    const OldSchemeConversion& schemes = environment_.schemes;
    return ConvertOldProject(folder_, filePath_, texts::BackupFolderV2, schemes, edit, [&](const OldProjectFile& file) {
        // The old scheme converter needs the unit kind chosen in the edit, since the first diagram
        // is treated differently from the others.
        return schemes.convertOldScheme(file.path, file.unitKind);
    });
}

// Serves versions 4 and 5 alike and goes straight to the current version. It also receives
// projects that ConvertProjectV2 has just brought to 4.
bool CProjectManager::ConvertProjectV4V5(const TransactedProfileFile& reader) {
    const EditProjectFile edit = [&](TransactedProfileFile& writer, std::vector<OldProjectFile>& files) {
        writer.WriteInt("PROJECT", "version", CurrentVersion);
        writer.WriteInt("PROJECT", "variablecontrol", 0);
        const std::int32_t count = reader.GetInt("PROJECT", "files", 0);
        // A section the file lacks is left to the reader, which refuses the project over it.
        for (std::int32_t d = 1; d <= count && writer.HasSection("FILE" + std::to_string(d)); ++d) {
            const std::string section = "FILE" + std::to_string(d);
            const std::string name = reader.GetString(section, "name", PathSize);
            const std::optional<std::string> path = ProjectFilePath(folder_, name);
            if (!path) {
                return RefuseValue(name, "name", section);
            }
            writer.WriteInt(section, "bp_count", 0);
            // The kind comes from the file extension here, not from a language key as in version
            // 2. An extension that GetFileKind does not know gives 0, so the file is kept in the
            // list but not treated as a diagram.
            files.push_back({*path, GetFileKind(name)});
        }
        // Values are shortened in place to the length the reader takes; the entries and their
        // numbering stay as they are.
        CutDictionary(reader, writer, "VARIABLES", 320, "var", {"_name", "_type", "_value", "_comment"});
        CutDictionary(reader, writer, "CONSTANTS", 321, "const", {"_name", "_type", "_value", "_comment"});
        // The old program list is not carried over; its count is set to 0.
        writer.WriteInt("PROGRAMS", "count", 0);
        // Keys in this section begin with the number itself, as in "1_window_name", hence the
        // empty prefix. Windows and variables share the section and are told apart by the rest of
        // the key, with a count for each.
        const std::int32_t windows = common::CountedEntries(writer.Pending(), "DEBUG_VARIABLES", {""},
                                                            reader.GetInt("DEBUG_VARIABLES", "window_count", 0));
        for (std::int32_t n = 1; n <= windows; ++n) {
            CutValue(reader, writer, "DEBUG_VARIABLES", std::to_string(n) + "_window_name", ValueSize);
        }
        const std::int32_t variables = common::CountedEntries(writer.Pending(), "DEBUG_VARIABLES", {""},
                                                              reader.GetInt("DEBUG_VARIABLES", "count", 0));
        for (std::int32_t n = 1; n <= variables; ++n) {
            // For the variables only the "_name" keys are cut; other keys are left as they were.
            CutValue(reader, writer, "DEBUG_VARIABLES", std::to_string(n) + "_name", ValueSize);
        }
        WriteDebugDefaults(writer);
        return true;
    };
    const OldSchemeConversion& schemes = environment_.schemes;
    return ConvertOldProject(folder_, filePath_, texts::BackupFolderV4, schemes, edit,
                             [&](const OldProjectFile& file) { return schemes.openScheme(file.path); });
}

} // namespace studio
