/*
 * Copies the library catalogue out of a COM server into plain records. Load creates and opens the
 * shelf, ReadLibraries walks its libraries, and ReadFunction turns each function with its
 * arguments and results into an entry of its CachedLibrary. The flat index functions_ is built
 * from the finished libraries and must be cleared and filled together with libraries_. Failures
 * inside Load travel as exceptions to its one handler, which empties both lists and keeps the
 * text.
 */
#include "studio/project/LibrarianCache.h"

#include "common/VLException.h"
#include "interfaces/IVLShelf.h"
#include "platform/com/Activation.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/AnsiCompare.h"

#include <optional>

namespace studio {

namespace {

constexpr unsigned ObjectNotCreated = 3150;
constexpr unsigned ServerError = 1;

// The server's own text is passed as the argument of "%s", so a percent sign in it is not read as
// a format.
constexpr common::StringTableEntry CacheStrings[] = {
    {ObjectNotCreated, "Объект \"%s\" не создан."},
    {ServerError, "%s"},
};

// A text property; a null text reads as empty.
template <typename Object> std::string Text(Object& object, HRESULT (Object::*get)(BSTR*)) {
    // The getter's result is not looked at: one that fails without writing leaves the null set
    // here. A returned BSTR belongs to the caller, so it is handed to the wrapper.
    BSTR text = nullptr;
    (object.*get)(&text);
    return com::Bstr::Attach(text).ToUtf8();
}

template <typename Object, typename Value> Value Number(Object& object, HRESULT (Object::*get)(Value*)) {
    // Value-initialised, so a getter that fails without writing reads as 0.
    Value value{};
    (object.*get)(&value);
    return value;
}

// Calls visit for every element of the enumerator, one at a time, until it gives no more.
template <typename Element, typename Visit> void ForEach(IVLEnum<Element>& enumerator, Visit visit) {
    for (;;) {
        // A fresh pointer for each pass: Next hands over a reference with every element, and it is
        // released before the next one is fetched.
        com::ComPtr<Element> element;
        ULONG fetched = 0;
        // The fetched count decides the end, not S_OK alone, because an enumerator reports its end
        // with S_FALSE, which FAILED does not catch.
        if (FAILED(enumerator.Next(1, &element, &fetched)) || fetched == 0 || !element) {
            return;
        }
        visit(*element);
    }
}

// The elements of the enumerator that get makes; none when it answers other than S_OK.
template <typename Element, typename Owner, typename Visit>
void ForEachOf(Owner& owner, HRESULT (Owner::*get)(IVLEnum<Element>**), Visit visit) {
    com::ComPtr<IVLEnum<Element>> enumerator;
    if ((owner.*get)(&enumerator) == S_OK && enumerator) {
        ForEach(*enumerator, visit);
    }
}

// Default values of these types are kept; others keep only their type.
com::Variant DefaultValue(IVLFuncArg& argument) {
    com::Variant value;
    argument.get_Value(value.Out());
    if (value.Type() == VT_I2 || value.Type() == VT_R4 || value.Type() == VT_BOOL) {
        return value;
    }
    // A text default, for example, comes back as a variant tagged VT_BSTR that does not carry the
    // text.
    com::Variant tagOnly;
    tagOnly.Out()->vt = value.Type();
    return tagOnly;
}

CachedFuncArg ReadArgument(IVLFuncArg& argument) {
    // Decides whether the default is asked for at all; without it the record gets an empty
    // variant.
    const std::int32_t isValue = Number(argument, &IVLFuncArg::get_IsValue);
    return CachedFuncArg(Text(argument, &IVLFuncArg::get_Name), Number(argument, &IVLFuncArg::get_Type), isValue,
                         isValue != 0 ? DefaultValue(argument) : com::Variant());
}

void ReadFunction(IVLFunction& function, CachedLibrary& library) {
    CachedFunction::Properties properties;
    properties.number = Number(function, &IVLFunction::get_Number);
    properties.name1 = Text(function, &IVLFunction::get_Name1);
    properties.name2 = Text(function, &IVLFunction::get_Name2);
    properties.description = Text(function, &IVLFunction::get_Description);
    properties.isNumbering = Number(function, &IVLFunction::get_IsNumbering);
    properties.isArgsCountIndefinite = Number(function, &IVLFunction::get_IsArgsCountIndefinite);
    properties.isSystem = Number(function, &IVLFunction::get_IsSystem);
    std::vector<CachedFuncArg> arguments;
    // Arguments and results are gathered in the order the enumerators give them, and the function
    // enters the library only when both lists are complete.
    ForEachOf(function, &IVLFunction::GetArgEnum,
              [&](IVLFuncArg& argument) { arguments.push_back(ReadArgument(argument)); });
    std::vector<CachedFuncRet> results;
    ForEachOf(function, &IVLFunction::GetRetEnum, [&](IVLFuncRet& result) {
        results.emplace_back(Text(result, &IVLFuncRet::get_Name), Number(result, &IVLFuncRet::get_Type));
    });
    library.AddFunction(std::move(properties), std::move(arguments), std::move(results));
}

// The text the server left as error information; empty when it left none.
std::string ServerErrorText(IUnknown& server) {
    com::ComPtr<ISupportErrorInfo> support;
    com::ComPtr<IErrorInfo> error;
    BSTR description = nullptr;
    // The server must first confirm that it reports errors for this interface, since the thread's
    // error object could stem from another call. GetErrorInfo also takes that object away from the
    // thread, so this has to run directly after the failed call and gives the text only once.
    if (FAILED(server.QueryInterface(IID_ISupportErrorInfo, support.VoidOut())) ||
        support->InterfaceSupportsErrorInfo(IID_IVLShelf) != S_OK || GetErrorInfo(0, &error) != S_OK || !error ||
        FAILED(error->GetDescription(&description))) {
        return {};
    }
    return com::Bstr::Attach(description).ToUtf8();
}

} // namespace

LibrarianCache::LibrarianCache(const VLTargetCode& target) {
    // The result is dropped here; after construction a failure shows only in GetLoadError.
    Load(target);
}

int LibrarianCache::Load(const VLTargetCode& target) {
    // The old catalogue goes before the server is tried, so a failed reload does not fall back to
    // the previous target.
    libraries_.clear();
    functions_.clear();
    loadError_.clear();
    try {
        com::ComPtr<IVLShelf> shelf;
        if (FAILED(CoCreateInstance(CLSID_VelmorLibrarian, nullptr, CLSCTX_ALL, IID_IVLShelf, shelf.VoidOut())) ||
            !shelf) {
            throw common::VLException(CacheStrings, ObjectNotCreated, "VelmorLibrarian");
        }
        const HRESULT opened = shelf->Open(nullptr, nullptr);
        if (FAILED(opened)) {
            throw common::VLException(CacheStrings, ServerError, ServerErrorText(*shelf).c_str());
        }
        // A success code other than S_OK still counts as a load: the result is 1 with an empty
        // catalogue and no error text.
        if (opened == S_OK) {
            ReadLibraries(*shelf, target);
        }
        return 1;
    } catch (const std::exception& error) {
        // The failure may come halfway through the libraries, so what was already read is dropped
        // too.
        libraries_.clear();
        functions_.clear();
        loadError_ = error.what();
        return 0;
    }
}

void LibrarianCache::ReadLibraries(IVLShelf& shelf, const VLTargetCode& target) {
    com::ComPtr<IVLLibraryEnum> enumerator;
    if (shelf.GetLibraryEnum(vlLibraryAccess, &enumerator) != S_OK || !enumerator) {
        return;
    }
    ForEach(*enumerator, [&](IVLLibrary& library) {
        auto cached = std::make_shared<CachedLibrary>(Text(library, &IVLLibrary::get_Name),
                                                      Text(library, &IVLLibrary::get_Description));
        com::ComPtr<IVLFunctionEnum> functions;
        // This return leaves only the lambda: the library is left out and the walk goes on with
        // the next. A library whose enumerator exists but yields nothing is kept with no
        // functions.
        if (library.GetFunctionEnum(target, &functions) != S_OK || !functions) {
            return;
        }
        ForEach(*functions, [&](IVLFunction& function) { ReadFunction(function, *cached); });
        // Runs only after the last function was added, because the index stores addresses of the
        // library's records. Each entry shares ownership of the whole library, so holding one
        // function keeps all its neighbours too. The move into libraries_ must stay behind this
        // loop, as it empties cached.
        for (int index = 0; index < cached->GetFunctionCount(); ++index) {
            functions_.emplace_back(cached, &cached->GetFunction(index));
        }
        libraries_.push_back(std::move(cached));
    });
}

std::shared_ptr<const CachedLibrary> LibrarianCache::GetLibrary(int index) const {
    // An index out of range throws std::out_of_range; a negative one becomes a huge unsigned
    // number and throws as well. The -1 of FindFunction must therefore be tested before it is
    // passed to GetFunction.
    return libraries_.at(static_cast<std::size_t>(index));
}

std::shared_ptr<const CachedFunction> LibrarianCache::GetFunction(int index) const {
    return functions_.at(static_cast<std::size_t>(index));
}

int LibrarianCache::FindFunction(const std::string& name) const {
    for (std::size_t index = 0; index < functions_.size(); ++index) {
        const CachedFunction& function = *functions_[index];
        // Position outranks the kind of name: a match on the first name at index 0 wins over a
        // match on the second name at index 3.
        if (win::lstrcmpiA(function.GetName2(), name) == 0 || win::lstrcmpiA(function.GetName1(), name) == 0) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace studio
