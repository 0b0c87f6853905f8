/*
 * Copies the function libraries of one target out of the IVLShelf COM server into plain objects,
 * so that later queries need no server. Load opens the server and walks its libraries, LoadLibrary
 * stores and indexes the functions of each, and LoadFunction reads one function with its arguments
 * and results. libraries_ owns the objects, functions_ points into them and byName_ holds indexes
 * into functions_, so the three must be cleared and filled together. COM has to be initialised on
 * the calling thread before a load.
 */
#include "compiler/analysis/LibrarianCache.h"

#include "interfaces/IVLShelf.h"
#include "platform/com/Com.h"

namespace analysis {

namespace {

constexpr const char* NotCreated = "Объект \"VelmorLibrarian\" не создан.";

// The getter's HRESULT is not checked: a property that cannot be read does not stop the load.
template <class Object> std::string Text(Object& object, HRESULT (Object::*get)(BSTR*)) {
    com::Bstr text;
    (object.*get)(text.Out());
    return text.ToUtf8();
}

// Any nonzero value counts as true. The value starts at 0, so a getter that fails without writing
// it reads as false.
template <class Object> bool Flag(Object& object, HRESULT (Object::*get)(LONG*)) {
    LONG value = 0;
    (object.*get)(&value);
    return value != 0;
}

// Calls each element of the enumerator, one at a time, until it yields none.
template <class Element, class Each> void ForEach(IVLEnum<Element>& elements, Each each) {
    Element* element = nullptr;
    // COM lets the fetched count be null only when a single element is asked for.
    while (elements.Next(1, &element, nullptr) == S_OK && element != nullptr) {
        com::ComPtr<Element> held;
        // Next hands over a reference that the caller must release; Attach takes it without adding
        // another, and held releases it at the end of the round.
        held.Attach(element);
        // Cleared so that a Next that succeeds without delivering an element ends the loop instead
        // of showing the previous pointer again.
        element = nullptr;
        each(*held);
    }
}

// The text the server left as error information; empty when it left none.
std::string ServerErrorText(IUnknown& server) {
    com::ComPtr<ISupportErrorInfo> support;
    com::ComPtr<IErrorInfo> error;
    com::Bstr description;
    // The order matters: error information belongs to the thread, not to the object, so it is
    // fetched only after the server confirms that it reports errors for IVLShelf. Otherwise the
    // text could stem from some other call.
    if (FAILED(server.QueryInterface(IID_ISupportErrorInfo, support.VoidOut())) ||
        support->InterfaceSupportsErrorInfo(IID_IVLShelf) != S_OK || GetErrorInfo(0, &error) != S_OK || !error ||
        FAILED(error->GetDescription(description.Out()))) {
        return {};
    }
    return description.ToUtf8();
}

} // namespace

LibrarianCache::LibrarianCache(const VLTargetCode& target) {
    // The result is dropped here; after construction a failure shows only through GetLoadError.
    Load(target);
}

int LibrarianCache::FindFunction(const std::string& name) const {
    // A function without a second name must not answer to the empty name.
    if (name.empty()) {
        return -1;
    }
    const auto found = byName_.find(name);
    return found == byName_.end() ? -1 : found->second.first;
}

std::optional<bool> LibrarianCache::IsNumberingName(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? std::nullopt : std::optional(found->second.numbering);
}

bool LibrarianCache::Load(const VLTargetCode& target) {
    // Everything goes before the first step that can fail, so a failed load leaves an empty
    // catalogue and not the previous target's.
    libraries_.clear();
    functions_.clear();
    byName_.clear();
    loadError_.clear();
    com::ComPtr<IVLShelf> librarian;
    if (FAILED(CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, librarian.VoidOut())) ||
        !librarian) {
        loadError_ = NotCreated;
        return false;
    }
    const HRESULT opened = librarian->Open(nullptr, nullptr);
    if (FAILED(opened)) {
        loadError_ = ServerErrorText(*librarian);
        return false;
    }
    // Any other success means the library core has nothing to read: the catalogue stays empty.
    com::ComPtr<IVLLibraryEnum> libraries;
    if (opened != S_OK || librarian->GetLibraryEnum(vlLibraryAccess, &libraries) != S_OK || !libraries) {
        return true;
    }
    ForEach(*libraries, [&](IVLLibrary& library) { LoadLibrary(library, target); });
    return true;
}

void LibrarianCache::LoadLibrary(IVLLibrary& library, const VLTargetCode& target) {
    auto cached = std::make_unique<CachedLibrary>(Text(library, &IVLLibrary::get_Name),
                                                  Text(library, &IVLLibrary::get_Description));
    com::ComPtr<IVLFunctionEnum> enumerator;
    // The library core gives no enumerator for a library without a function for the target: it stays out.
    if (library.GetFunctionEnum(target, &enumerator) != S_OK || !enumerator) {
        return;
    }
    ForEach(*enumerator, [&](IVLFunction& function) {
        const CachedFunction& added = cached->AddFunction(LoadFunction(function, *cached));
        const int index = static_cast<int>(functions_.size());
        // The stored pointer relies on the function staying where AddFunction put it. Moving
        // cached into libraries_ below moves only the unique_ptr, so neither the library nor the
        // owner reference given to LoadFunction changes its address.
        functions_.push_back(&added);
        for (const std::string* name : {&added.GetName2(), &added.GetName1()}) {
            // An earlier function keeps a name it shares with a later one.
            NameEntry& entry = byName_.try_emplace(*name, NameEntry{index, false}).first->second;
            // The index stays with the first function, but the flag gathers over all that share
            // the name: if function 4 is not numbering and function 9 is, FindFunction gives 4 and
            // IsNumberingName gives true.
            entry.numbering = entry.numbering || added.IsNumbering();
        }
    });
    libraries_.push_back(std::move(cached));
}

std::unique_ptr<CachedFunction> LibrarianCache::LoadFunction(IVLFunction& function, const CachedLibrary& owner) {
    CachedFunction::Properties properties;
    ULONG number = 0;
    function.get_Number(&number);
    properties.number = number;
    properties.name1 = Text(function, &IVLFunction::get_Name1);
    properties.name2 = Text(function, &IVLFunction::get_Name2);
    properties.description = Text(function, &IVLFunction::get_Description);
    properties.isNumbering = Flag(function, &IVLFunction::get_IsNumbering);
    properties.isArgsCountIndefinite = Flag(function, &IVLFunction::get_IsArgsCountIndefinite);
    properties.isSystem = Flag(function, &IVLFunction::get_IsSystem);
    auto cached = std::make_unique<CachedFunction>(std::move(properties), owner);

    com::ComPtr<IVLFuncArgEnum> arguments;
    // Without an enumerator the function is kept with no arguments, unlike a library, which is
    // left out in that case.
    if (function.GetArgEnum(&arguments) == S_OK && arguments) {
        ForEach(*arguments, [&](IVLFuncArg& argument) {
            USHORT type = 0;
            argument.get_Type(&type);
            const bool isValue = Flag(argument, &IVLFuncArg::get_IsValue);
            com::Variant value;
            // The value is asked for only when the argument is flagged as having one; otherwise
            // the default Variant is stored.
            if (isValue) {
                argument.get_Value(value.Out());
            }
            cached->AddArg(CachedFuncArg(Text(argument, &IVLFuncArg::get_Name), type, isValue, value));
        });
    }
    // Results are read like arguments but carry only a name and a type.
    com::ComPtr<IVLFuncRetEnum> results;
    if (function.GetRetEnum(&results) == S_OK && results) {
        ForEach(*results, [&](IVLFuncRet& result) {
            USHORT type = 0;
            result.get_Type(&type);
            cached->AddRet(CachedFuncRet(Text(result, &IVLFuncRet::get_Name), type));
        });
    }
    return cached;
}

} // namespace analysis
