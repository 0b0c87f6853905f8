#pragma once
// One open scheme file: the table store that holds it, the element, contact and line objects built from its
// rows, the scheme properties record and the undo histories. Every edit writes its rows at once; the file on
// disk changes only when the scheme is saved. Opening repairs what the file holds: rows without an owner are
// deleted and lines that join missing elements, unsuited contacts or have fewer than two points are removed,
// each noted in the FBD log.

#include "fbdformat/FbdRecord.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/tablestore/TableStoreUndo.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

class CFBDElemDataArray;
class CSchemeOpener_V8;
struct FbdOwnedTable;
class OldSchemeRecords;

class CFbdSchemeBuilder final : public FbdScheme {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The file cannot be opened as a table store.
    class FileNotFound : public Error {
    public:
        explicit FileNotFound(std::string fileName);
        const std::string& FileName() const { return fileName_; }

    private:
        std::string fileName_;
    };
    // The properties table or its version, or the rows of pins, route points or data-array positions, cannot be
    // read.
    class FileFormatError : public Error {
    public:
        FileFormatError();
    };
    // The file is a scheme of another format version, which an older reader may convert.
    class FileVersionError : public Error {
    public:
        explicit FileVersionError(int32_t version);
        int32_t Version() const { return version_; }

    private:
        int32_t version_;
    };

    // Receives each line the repair of a loaded scheme writes to the FBD log.
    using LogSink = std::function<void(std::string_view)>;
    static void WriteToFbdLog(std::string_view text);

    // Nothing is read or written until Create or Open. A read-only builder neither creates nor saves, creates no
    // missing table and keeps no undo history. The converter judges the contact types of loaded lines.
    CFbdSchemeBuilder(std::string fileName, bool readOnly, CFbdTypeConverter converter, LogSink log = WriteToFbdLog);
    // A current scheme file under the name from the content of an older one: every table, the properties with the
    // current version, and each row under the record id it had; no objects are built. Nothing is saved. Throws Error
    // when the store refuses a step, a table or a row, so that no part of a scheme is taken for the whole.
    CFbdSchemeBuilder(std::string fileName, const CSchemeOpener_V8& scheme, CFbdTypeConverter converter,
                      LogSink log = WriteToFbdLog);
    // The same from the records of version 8.
    CFbdSchemeBuilder(std::string fileName, const OldSchemeRecords& scheme, CFbdTypeConverter converter,
                      LogSink log = WriteToFbdLog);
    ~CFbdSchemeBuilder() override;
    CFbdSchemeBuilder(const CFbdSchemeBuilder&) = delete;
    CFbdSchemeBuilder& operator=(const CFbdSchemeBuilder&) = delete;

    // A new scheme with every table and its properties row and nothing to undo; false when read-only or the store
    // refuses a step.
    bool Create();
    // Opens, loads and repairs the file; FileNotFound, FileFormatError, FileVersionError or an FbdTableError.
    bool Open();
    // Builds the objects anew from the tables as Open does, removing what its repair removes, with nothing to undo;
    // for a scheme whose tables were filled without objects, as one converted from an older file. Nothing is saved.
    void LoadTables();
    // Opens the scheme file in the store and answers the format version its properties give; FileNotFound or
    // FileFormatError.
    static int32_t OpenVersioned(tablestore::TableStoreDb& store, const std::string& path);
    bool Save();
    bool SaveAs(const std::string& path);
    // Gives each comment lying in a loop, IF or order block that block as its container.
    void LinkComments();
    void ClearElements();

    const FbdElementMap& GetElementMap() const override { return elements_; }
    const FbdConnectionMap& GetConnectionMap() const override { return connections_; }
    fbdformat::FbdRecord& GetSchemeProperties() { return properties_; }
    void SaveSchemeProperties();

    // The scheme takes a new element and adds its rows, pins and positions included, and answers the element it
    // keeps. An element that has an id already is taken without rows. When a row cannot be added the element is
    // dropped with every row added for it and the answer is null: the scheme is as it was.
    CFBDElement* InsertElement(std::unique_ptr<CFBDElement> element);
    // The same for a line; a dropped line is first detached from the elements it was attached to.
    CFBDConnection* InsertConnection(std::unique_ptr<CFBDConnection> line);
    // RowOnly writes the element's own row; any other mode also a function's pins, a data array's positions and a
    // line's route, whose coinciding points are dropped first and the rest numbered from 1.
    bool UpdateElement(int32_t kind, int32_t id, int32_t mode) override;
    bool RemoveElement(int32_t kind, int32_t id) override;
    // The data array's positions become the variable numbers in this order; written at once.
    bool SetDataArrayNumbers(int32_t id, std::span<const int32_t> variableNumbers);
    // Comments are found under their table's type 326, not under their kind; lines not at all.
    CFBDElement* FindElement(int32_t kind, int32_t id) const;

    // The element's look becomes its kind's default in the properties record: with frame its size, pens and
    // brushes, with text its text or caption fonts (a message both), never the character set. Nothing is written;
    // SaveSchemeProperties does.
    void StoreDefaultStyle(const CFBDElement& element, bool text, bool frame);
    void StoreConnectionStyle(const CFBDConnection& line);

    // Closes the changes since the last step as one undo step under the caption.
    void CommitUndoStep(const std::string& caption);
    // Adds the changes since the last step to that step, as a part of the same edit.
    void JoinUndoStep();
    // Takes back the last step and builds the objects anew from the tables: those whose rows the step changed and
    // the lines ending at them, or every object when the step changed the properties record or more rows than the
    // scheme has objects. Any object held before may be gone; none is left selected.
    bool Undo();
    bool CanUndo() const;
    // Makes the last step undone again and builds the objects anew, as Undo does.
    bool Redo();
    bool CanRedo() const;
    std::string GetUndoCaption() const;

    // A dictionary's table (instances 320 to 323) and the undo history of that table alone, which the scheme's
    // history leaves out. Null for another instance; the history is null in a read-only builder.
    tablestore::TableStoreTable* GetDictionaryTable(int32_t instance) const;
    tablestore::TableStoreUndo* GetDictionaryUndo(int32_t instance) const;

private:
    tablestore::TableStoreTable* Table(int32_t instance) const;
    void OpenSchemeTables();
    void Load();
    // The route points, pins and data-array positions, each given to its line, function or data array; rows of
    // another owner kind or a missing owner are deleted.
    void LoadOwnedRows();
    // Gives the row to the owner it names; false when there is none of the table's owner kind or it refuses.
    bool AttachOwnedRow(const FbdOwnedTable& table, const fbdformat::FbdRecord& row);
    void RepairConnections();
    bool RepairConnection(CFBDConnection& line);
    // After the store went back or forth a step: the objects that the changed rows stand for built anew, or all.
    void Reload(const tablestore::TableStoreUndo::ChangedRows& changes);
    // False, with nothing done, when the changes are not rebuilt object by object.
    bool ReloadChanged(const tablestore::TableStoreUndo::ChangedRows& changes);
    // What a load gives every object that stays: no marks of selection, moving or debugging.
    void ClearMarks();
    // Only from elements the line is attached to: a line that a load refused never was, and the input it names
    // may hold another line.
    static void Detach(CFBDConnection& line);
    void CreateUndoHistories();
    void WriteContacts(const CFBDElement& function);
    void WriteDataArrayNumbers(CFBDElemDataArray& array);
    void WriteRoute(CFBDConnection& line);
    // Rows of the owned table for each of count owned objects; empty when the table is closed.
    std::vector<int32_t> AddOwnedRows(int32_t instance, std::size_t count);
    void DeleteRows(int32_t instance, std::span<const int32_t> ids);
    // The ids of a function's pin rows or a data array's position rows; none for other kinds.
    static std::vector<int32_t> OwnedRows(const CFBDElement& element);

    std::string fileName_;
    bool readOnly_;
    tablestore::TableStoreDb database_;
    std::map<int32_t, tablestore::TableStoreTable*> tables_;
    FbdElementMap elements_;
    FbdConnectionMap connections_;
    fbdformat::FbdRecord properties_;
    CFbdTypeConverter converter_;
    LogSink log_;
    // The scheme's history, then those of the variables, constants, arguments and returns dictionaries.
    std::vector<std::unique_ptr<tablestore::TableStoreUndo>> histories_;
};

} // namespace studio
