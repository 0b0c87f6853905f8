/*
 * Turns a text description into library files by driving the library's own COM setters. Write
 * walks the parsed lines in order, creates the object each line stands for and hands the line's
 * fields to FieldSetters, or to PutImplementation for a module. Functions are added to the
 * library, and arguments and results to the function most recently begun, so the order of lines
 * matters. Files are saved only after the last line has been accepted, so a faulty description
 * writes none.
 */
#include "testing/LibraryDescription.h"

#include "platform/com/Bstr.h"
#include "shelf/VLLibrary.h"
#include "testing/DescriptionText.h"

#include <functional>
#include <map>

namespace testing_peers {

namespace {

// Fields of one kind of line: a text goes through a BSTR, a number as it is.
template <class Item> class FieldSetters {
public:
    // The item is borrowed: the caller's pointer has to keep it alive until Apply returns.
    explicit FieldSetters(Item* item) : item_(item) {}

    FieldSetters& Text(const std::string& name, HRESULT (Item::*put)(BSTR)) {
        // The setter keeps a pointer to this object, so a copy of the FieldSetters would still
        // call through the original. The chains in Write build, fill and apply one object within a
        // single statement.
        setters_[name] = [this, put, name](const DescriptionText::Field& field, int line) {
            if (!field.text)
                DescriptionText::Fail(line, "a value of the wrong kind for " + name);
            // The temporary BSTR lives until the end of this statement, so it is valid throughout
            // the call.
            return (item_->*put)(com::Bstr::FromUtf8(field.value).Get());
        };
        return *this;
    }

    // Value is deduced from the parameter of the put method, so one template serves setters of
    // different integer widths. Unlike Text, it makes no check of the field's kind here and passes
    // the line number on to DescriptionText::Number.
    template <class Value> FieldSetters& Number(const std::string& name, HRESULT (Item::*put)(Value)) {
        setters_[name] = [this, put](const DescriptionText::Field& field, int line) {
            return (item_->*put)(static_cast<Value>(DescriptionText::Number(field, line)));
        };
        return *this;
    }

    // Fields are set in the order they stand on the line, so those before a faulty one have
    // already reached the item. A field given twice calls its setter twice.
    void Apply(const DescriptionText::Line& line) const {
        for (const DescriptionText::Field& field : line.fields) {
            const auto setter = setters_.find(field.name);
            // Fail has to leave by an exception, since the next step dereferences the iterator.
            if (setter == setters_.end())
                DescriptionText::Fail(line.number, "no field " + field.name);
            if (FAILED(setter->second(field, line.number)))
                DescriptionText::Fail(line.number, "the library refused " + field.name);
        }
    }

private:
    Item* item_;
    std::map<std::string, std::function<HRESULT(const DescriptionText::Field&, int)>> setters_;
};

// "implementation Os=0x0101 File=\"X.dll\"": the module of the target code made of Rts, Os and Ver (each 0 unless
// given).
void PutImplementation(IVLLibrary& library, const DescriptionText::Line& line) {
    // A part not named on the line stays 0: with Os=0x0101 alone, m_os is 0x0101 while m_rts and
    // m_ver are 0.
    VLTargetCode target{0, 0, 0};
    const DescriptionText::Field* file = nullptr;
    for (const DescriptionText::Field& field : line.fields) {
        // The kind is part of each match, so a quoted Os or an unquoted File falls through to the
        // last branch and is refused. When File is repeated, the last one counts.
        if (field.name == "File" && field.text) {
            file = &field;
        } else if (field.name == "Rts" && !field.text) {
            target.m_rts = static_cast<std::uint16_t>(DescriptionText::Number(field, line.number));
        } else if (field.name == "Os" && !field.text) {
            target.m_os = static_cast<std::uint16_t>(DescriptionText::Number(field, line.number));
        } else if (field.name == "Ver" && !field.text) {
            target.m_ver = static_cast<std::uint32_t>(DescriptionText::Number(field, line.number));
        } else {
            DescriptionText::Fail(line.number, "no field " + field.name + " of that kind");
        }
    }
    // The File may stand anywhere on the line, so its absence is known only after all fields have
    // been seen.
    if (file == nullptr)
        DescriptionText::Fail(line.number, "no File of the implementation");
    if (FAILED(library.put_ImplFile(target, com::Bstr::FromUtf8(file->value).Get())))
        DescriptionText::Fail(line.number, "the library refused the implementation");
}

} // namespace

void LibraryDescription::Write(std::string_view description, const std::string& path) {
    com::ComPtr<shelf::VLLibrary> library = com::MakeObject<shelf::VLLibrary>();
    // The function that argument and result lines go to; empty until the first function line.
    com::ComPtr<IVLFunction> function;
    bool described = false;
    for (const DescriptionText::Line& line : DescriptionText::Lines(description)) {
        if (line.word == "library") {
            if (described)
                DescriptionText::Fail(line.number, "a second library");
            described = true;
            FieldSetters<IVLLibrary>(library.Get())
                .Text("Name", &IVLLibrary::put_Name)
                .Text("Description", &IVLLibrary::put_Description)
                .Number("IsSystem", &IVLLibrary::put_IsSystem)
                .Apply(line);
        } else if (!described) {
            // Checked ahead of the other words, so the library line has to be the first item
            // described.
            DescriptionText::Fail(line.number, "no library line before " + line.word);
        } else if (line.word == "implementation") {
            PutImplementation(*library, line);
        } else if (line.word == "function") {
            // Lets go of the previous function before InsertFunction fills the pointer with the
            // new one.
            function.Reset();
            if (FAILED(library->InsertFunction(&function)))
                DescriptionText::Fail(line.number, "the library refused a function");
            FieldSetters<IVLFunction>(function.Get())
                .Number("Number", &IVLFunction::put_Number)
                .Text("Name1", &IVLFunction::put_Name1)
                .Text("Name2", &IVLFunction::put_Name2)
                .Text("Description", &IVLFunction::put_Description)
                .Text("ExecuteName", &IVLFunction::put_ExecuteName)
                .Number("IsNumbering", &IVLFunction::put_IsNumbering)
                .Number("IsArgsCountIndefinite", &IVLFunction::put_IsArgsCountIndefinite)
                .Number("IsRetsCountIndefinite", &IVLFunction::put_IsRetsCountIndefinite)
                .Apply(line);
        } else if (function.Get() != nullptr && line.word == "argument") {
            com::ComPtr<IVLFuncArg> argument;
            if (FAILED(function->InsertArg(&argument)))
                DescriptionText::Fail(line.number, "the function refused an argument");
            FieldSetters<IVLFuncArg>(argument.Get())
                .Text("Name", &IVLFuncArg::put_Name)
                .Number("Type", &IVLFuncArg::put_Type)
                .Apply(line);
        } else if (function.Get() != nullptr && line.word == "result") {
            com::ComPtr<IVLFuncRet> result;
            if (FAILED(function->InsertRet(&result)))
                DescriptionText::Fail(line.number, "the function refused a result");
            FieldSetters<IVLFuncRet>(result.Get())
                .Text("Name", &IVLFuncRet::put_Name)
                .Number("Type", &IVLFuncRet::put_Type)
                .Apply(line);
        } else {
            // Reached by an unknown word, and also by an argument or result line that comes before
            // the first function.
            DescriptionText::Fail(line.number, "no item " + line.word + " here");
        }
    }
    // An empty description ends here; the error names no line because none is at fault.
    if (!described)
        throw DescriptionText::Error("no library line");
    try {
        library->SaveFiles(path, shelf::AllTargets);
    } catch (const shelf::VLLibrary::Error& error) {
        // Rethrown as the description's error type, so a caller catches one type for a bad text
        // and a failed save alike.
        throw DescriptionText::Error(error.what());
    }
}

} // namespace testing_peers
