/*
 * Gathers the description of one call piece by piece, then checks it in CheckFunctionCall, which
 * picks the rules by the function's name and leaves its findings in two lists, errors and
 * warnings. An input counts as given when it has a type and as constant when it has a value, and
 * the checks ask only these two maps. Message calls go from the dictionary and event numbers to
 * the event's text and compare its conversions with the arguments; the system variable is looked
 * up separately. Reset must come between two calls, since the setters keep the first entry for an
 * input and the texts accumulate.
 */
#include "callscope/CMsg2Msg3KvitAnalyzer.h"

#include "callscope/FormatSpecScanner.h"
#include "platform/com/Bstr.h"
#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <new>

namespace callscope {

namespace {

const std::string Message2 = "Message2";
const std::string Message2Russian = "Сообщение2";
const std::string Message3 = "Message3";
const std::string Message3Russian = "Сообщение3";
const std::string Kvit = "Квит";
// Texts about this function start with this fixed prefix, while those about the message functions
// repeat the name as the call spelled it.
const std::string KvitPrefix = "квит - ";

const std::string NotSupported = "Вызов функции не поддерживается выбранной целевой платформой.";
const std::string NoDictionaries = "Недоступна информация о словарях и событиях.";
const std::string NoVariables = "Недоступна информация о системных переменных.";

// Input numbers of the message functions.
constexpr LONG DictionaryInput = 1;
// Inputs are numbered from 1. "Message2" has the variable's kind and number at 3 and 4 and its
// format arguments from 5 on; "Message3" has them from 4 on, and its input 3 takes part in no
// check beyond the count of inputs.
constexpr LONG EventInput = 2;
constexpr LONG Message2KindInput = 3;
constexpr LONG Message2NumberInput = 4;
constexpr LONG Message2FirstFormatInput = 5;
constexpr LONG Message3FirstFormatInput = 4;
constexpr LONG KvitKindInput = 1;
constexpr LONG KvitNumberInput = 2;

// The type names of the messages: what a conversion expects, and what an argument gives.
const char* ExpectedTypeName(int type) {
    // The code passed in comes from the format scanner and is also compared directly with the
    // analyser's type codes, so the two sets of numbers must stay equal.
    switch (type) {
    case CMsg2Msg3KvitAnalyzer::Logical:
        return "логический";
    case CMsg2Msg3KvitAnalyzer::Integer:
        return "целочисленный";
    case CMsg2Msg3KvitAnalyzer::Real:
        return "вещественный";
    default:
        return "строковый";
    }
}

// The same types in the genitive, as the word after "вместо" requires. The caller passes only the
// codes 1 to 4, so the default stands for strings.
const char* GivenTypeName(LONG type) {
    switch (type) {
    case CMsg2Msg3KvitAnalyzer::Logical:
        return "логического";
    case CMsg2Msg3KvitAnalyzer::Integer:
        return "целочисленного";
    case CMsg2Msg3KvitAnalyzer::Real:
        return "вещественного";
    default:
        return "строкового";
    }
}

} // namespace

CMsg2Msg3KvitAnalyzer::CMsg2Msg3KvitAnalyzer() {
    Reset();
}

bool CMsg2Msg3KvitAnalyzer::NamesEqual(const std::string& left, const std::string& right) {
    return win::lstrcmpiA(left, right) == 0;
}

// Any code is accepted here; one without sources is reported as an error text by the check.
HRESULT CMsg2Msg3KvitAnalyzer::SetPlatformCode(LONG code) {
    platformCode_ = code;
    return S_OK;
}

// The name is kept in UTF-8, the form of the names it is compared with. Running out of memory
// becomes a result code, because a C++ exception must not cross a COM interface.
HRESULT CMsg2Msg3KvitAnalyzer::SetFunctionName(BSTR name) {
    try {
        functionName_ = com::ToUtf8(name);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetInputDataType(LONG inNum, LONG type) {
    try {
        // `emplace` never overwrites: a second type for the same input is refused with E_FAIL and
        // the first one stays.
        return inputTypes_.emplace(inNum, type).second ? S_OK : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// The flag is ignored: an input is constant when SetConstantInputValue has stored a value for it.
HRESULT CMsg2Msg3KvitAnalyzer::SetConstantInputFlag(LONG, LONG) {
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetConstantInputValue(LONG inNum, VARIANT val) {
    // The value is ours either way: kept when it is the first for the input, freed at once otherwise.
    com::Variant value = com::Variant::Attach(val);
    try {
        // `try_emplace` leaves `value` unmoved when the input already has a constant. Unlike a
        // repeated type, a repeated constant is answered with S_OK.
        constants_.try_emplace(inNum, std::move(value));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetOutputDataType(LONG, LONG) {
    return S_OK;
}

// A name that matches none of the functions gives S_OK and no texts. Findings are likewise no
// failure of the call: the caller has to read the two counts to learn of them.
HRESULT CMsg2Msg3KvitAnalyzer::CheckFunctionCall() {
    try {
        if (NamesEqual(functionName_, Message2) || NamesEqual(functionName_, Message2Russian)) {
            CheckMessage(functionName_ + " - ", Message2FirstFormatInput, true);
        } else if (NamesEqual(functionName_, Message3) || NamesEqual(functionName_, Message3Russian)) {
            CheckMessage(functionName_ + " - ", Message3FirstFormatInput, false);
        } else if (NamesEqual(functionName_, Kvit)) {
            CheckKvit();
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::GetErrorsCount(LONG* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = static_cast<LONG>(errors_.size());
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::GetErrorMessage(LONG msgIndex, BSTR* msg) {
    return Message(errors_, msgIndex, msg);
}

HRESULT CMsg2Msg3KvitAnalyzer::GetWarningsCount(LONG* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = static_cast<LONG>(warnings_.size());
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::GetWarningMessage(LONG msgIndex, BSTR* msg) {
    return Message(warnings_, msgIndex, msg);
}

// Serves both lists with an index from 0: with two texts, 0 and 1 are answered and 2 gives E_FAIL.
// The negative test comes first, as the cast to an unsigned size would turn -1 into a huge number.
// The detached string belongs to the caller, who must free it.
HRESULT CMsg2Msg3KvitAnalyzer::Message(const std::vector<std::string>& texts, LONG index, BSTR* msg) {
    if (msg == nullptr) {
        return E_POINTER;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) {
        return E_FAIL;
    }
    *msg = com::Bstr::FromUtf8(texts[static_cast<std::size_t>(index)]).Detach();
    return *msg ? S_OK : E_OUTOFMEMORY;
}

// Clears what belongs to one call. The sources with the controller database path and the
// variable-check flag are project settings and survive, so they need not be set again for the next
// call.
HRESULT CMsg2Msg3KvitAnalyzer::Reset() {
    platformCode_ = 0;
    functionName_.clear();
    inputTypes_.clear();
    constants_.clear();
    errors_.clear();
    warnings_.clear();
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetProjectPath(BSTR) {
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetControllerDbPath(BSTR path) {
    try {
        sources_.SetControllerDbPath(com::ToUtf8(path));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CMsg2Msg3KvitAnalyzer::SetCheckUsedSysVarsFlag(LONG flag) {
    checkFlag_ = flag != 0;
    return S_OK;
}

// An unsupported platform ends the check at once, as there is nothing to look in. Missing
// dictionaries do not: the database is still tried, so one check can report both sources as
// unavailable. The inputs themselves are examined only when both are there.
void CMsg2Msg3KvitAnalyzer::CheckMessage(const std::string& prefix, LONG firstFormatInput, bool variable) {
    bool dictionaries = false;
    if (platformCode_ == ServerPlatform) {
        dictionaries = sources_.GetServerDictionaries() != nullptr;
    } else if (platformCode_ == ControllerPlatform) {
        dictionaries = sources_.GetControllerDictionaries() != nullptr;
    } else {
        AddError(prefix + NotSupported);
        return;
    }
    if (!dictionaries) {
        AddError(prefix + NoDictionaries);
    }
    // "Message3" has no variable, yet it needs the database too when variables are checked.
    if (!DatabaseAvailable()) {
        AddError(prefix + NoVariables);
        return;
    }
    if (dictionaries) {
        CheckDictionaryAndEvent(prefix, firstFormatInput);
        if (variable) {
            CheckSysVariable(prefix, Message2KindInput, Message2NumberInput);
        }
    }
}

// This call names no event, so the dictionaries are not asked for. Its variable is at inputs 1 and
// 2 instead of 3 and 4.
void CMsg2Msg3KvitAnalyzer::CheckKvit() {
    if (platformCode_ != ServerPlatform && platformCode_ != ControllerPlatform) {
        AddError(KvitPrefix + NotSupported);
    } else if (DatabaseAvailable()) {
        CheckSysVariable(KvitPrefix, KvitKindInput, KvitNumberInput);
    } else {
        AddError(KvitPrefix + NoVariables);
    }
}

bool CMsg2Msg3KvitAnalyzer::DatabaseAvailable() {
    if (!checkFlag_) {
        return true;
    }
    // Every platform other than the server is taken for the controller here, so callers must rule
    // out unsupported codes first, as both do.
    return platformCode_ == ServerPlatform ? sources_.GetServerDb() != nullptr : sources_.GetControllerDb() != nullptr;
}

// Stops at the first number that cannot be had, so a call whose dictionary is unknown gets no text
// about its event number.
void CMsg2Msg3KvitAnalyzer::CheckDictionaryAndEvent(const std::string& prefix, LONG firstFormatInput) {
    const std::optional<std::int32_t> dictionary =
        RequiredConstant(prefix, DictionaryInput, "Не задан номер словаря.", "Невозможно проверить номер словаря.");
    if (!dictionary) {
        return;
    }
    const std::optional<std::int32_t> event =
        RequiredConstant(prefix, EventInput, "Не задан номер события.", "Невозможно проверить номер события.");
    if (!event) {
        return;
    }
    CheckEvent(prefix, *dictionary, *event, firstFormatInput);
}

std::optional<std::int32_t> CMsg2Msg3KvitAnalyzer::RequiredConstant(const std::string& prefix, LONG input,
                                                                    const char* missing, const char* unverifiable) {
    // The type is asked before the constant: an input with a constant but no type is still
    // reported as not given.
    if (!HasType(input)) {
        AddError(prefix + missing);
        return std::nullopt;
    }
    if (!IsConstant(input)) {
        AddWarning(prefix + unverifiable);
        return std::nullopt;
    }
    return IntegerConstant(input);
}

std::optional<std::string> CMsg2Msg3KvitAnalyzer::EventText(std::int32_t dictionary, std::int32_t event) {
    // The dictionaries hold unsigned numbers: a negative one is looked up as the large number it stands for, and a
    // controller dictionary, numbered in 16 bits, never has it.
    const auto dictionaryNumber = static_cast<std::uint32_t>(dictionary);
    const auto eventNumber = static_cast<std::uint32_t>(event);
    if (platformCode_ == ServerPlatform) {
        common::EventsDictHlp* dictionaries = sources_.GetServerDictionaries();
        // No text is added here, because CheckMessage has already reported missing dictionaries.
        if (dictionaries == nullptr) {
            return std::nullopt;
        }
        return dictionaries->FindDictionary(dictionaryNumber).FindEvent(eventNumber).text;
    }
    if (platformCode_ == ControllerPlatform) {
        common::CntrEventDictHlp* dictionaries = sources_.GetControllerDictionaries();
        if (dictionaries == nullptr) {
            return std::nullopt;
        }
        return common::CntrEventDictHlp::Dictionary::Text(
            dictionaries->FindDictionary(dictionaryNumber).FindEvent(eventNumber));
    }
    return std::nullopt;
}

// A missing dictionary is only a warning, while an event missing from an existing dictionary is an
// error. Both server and controller lookups have their own exception types, hence the paired
// handlers with equal texts.
void CMsg2Msg3KvitAnalyzer::CheckEvent(const std::string& prefix, std::int32_t dictionary, std::int32_t event,
                                       LONG firstFormatInput) {
    try {
        if (const std::optional<std::string> text = EventText(dictionary, event)) {
            CheckArguments(prefix, *text, dictionary, event, firstFormatInput);
        }
    } catch (const common::EventsDictHlp::DictionaryNotFound&) {
        AddWarning(prefix + "Словарь " + std::to_string(dictionary) + " не существует.");
    } catch (const common::CntrEventDictHlp::DictionaryNotFound&) {
        AddWarning(prefix + "Словарь " + std::to_string(dictionary) + " не существует.");
    } catch (const common::EventsDictHlp::Dictionary::EventNotFound&) {
        AddError(prefix + "Событие " + std::to_string(event) + " в словаре " + std::to_string(dictionary) +
                 " не существует.");
    } catch (const common::CntrEventDictHlp::Dictionary::EventNotFound&) {
        AddError(prefix + "Событие " + std::to_string(event) + " в словаре " + std::to_string(dictionary) +
                 " не существует.");
    } catch (const std::bad_alloc&) {
        // This handler must stand before the one for std::exception, which is a base of bad_alloc
        // and would swallow it. Passed on, it reaches CheckFunctionCall and becomes E_OUTOFMEMORY.
        throw;
    } catch (const std::exception&) {
        // A server that stops answering while a dictionary's events are read: the event goes unchecked.
    }
}

// The number of arguments is checked first, and a mismatch ends the check, since pairing types
// with conversions would then only add misleading errors.
void CMsg2Msg3KvitAnalyzer::CheckArguments(const std::string& prefix, const std::string& text, std::int32_t dictionary,
                                           std::int32_t event, LONG first) {
    std::vector<int> conversions;
    FormatSpecScanner scanner(text);
    for (scanner.First(); !scanner.AtEnd(); scanner.Next()) {
        conversions.push_back(scanner.Type());
    }
    const auto count = static_cast<std::int64_t>(conversions.size());
    // Counts the inputs from `first` on, given that inputs are numbered from 1 without gaps.
    // "Message2" with 7 inputs has 7 - 5 + 1 = 3 format arguments; a text with two conversions
    // then yields the error "2 instead of 3".
    const std::int64_t given = static_cast<std::int64_t>(inputTypes_.size()) - first + 1;
    if (count != given) {
        AddError(prefix + "Событие " + std::to_string(event) + " словаря " + std::to_string(dictionary) + " требует " +
                 std::to_string(count) + " аргументов вместо " + std::to_string(given) + ".");
        return;
    }
    // The map is ordered by input number, so walking on from `first` meets the arguments in the
    // order of the conversions whatever the order they were set in.
    auto input = inputTypes_.lower_bound(first);
    for (const int expected : conversions) {
        if (input == inputTypes_.end()) {
            break;
        }
        const auto [number, type] = *input++;
        // A logical value may stand for an integer, but not the other way round. A type code
        // outside 1 to 4 is passed over without an error.
        const bool accepted = expected == type || (expected == Integer && type == Logical);
        if (!accepted && type >= Logical && type <= String) {
            AddError(prefix + "Аргумент " + std::to_string(number) + " должен иметь " + ExpectedTypeName(expected) +
                     " тип вместо " + GivenTypeName(type) + ".");
        }
    }
}

// Checks the kind first and the number second, and goes on to the number after a bad kind so that
// both mistakes are reported in one pass. False means that an error was added; warnings alone
// still give true.
bool CMsg2Msg3KvitAnalyzer::CheckSysVariable(const std::string& prefix, LONG kindInput, LONG numberInput) {
    bool error = false;
    bool unverifiable = false;
    std::optional<common::DbVarKind> kind; // none: no variable is given
    const char* kindName = "";
    if (!HasType(kindInput)) {
        AddError(prefix + "Не задан тип переменной.");
        error = true;
    } else if (!IsConstant(kindInput)) {
        AddWarning(prefix + "Невозможно проверить тип переменной.");
        unverifiable = true;
    } else if (const std::optional<std::int32_t> value = IntegerConstant(kindInput)) {
        // Kind 0 is the way to say that the call has no variable: `kind` stays empty and nothing
        // is looked up.
        if (*value != 0) {
            const common::MessageVariableKind* found = common::FindMessageVariableKind(*value);
            if (found == nullptr) {
                AddError(prefix + "Задан неверный тип переменной " + std::to_string(*value) + ".");
                error = true;
            } else {
                kind = found->kind;
                kindName = found->name;
            }
        }
    } else {
        // A constant that is no integer names no kind the database knows; the variable goes unchecked.
        unverifiable = true;
    }
    // A kind that could not be checked counts as a variable given, so a constant number 0 is an
    // error beside it, while kind 0 with number 0 passes.
    const bool variableGiven = unverifiable || kind.has_value();

    if (!HasType(numberInput)) {
        AddError(prefix + "Не задан номер переменной.");
        return false;
    }
    if (!IsConstant(numberInput)) {
        AddWarning(prefix + "Невозможно проверить номер переменной.");
        return !error;
    }
    const std::optional<std::int32_t> number = IntegerConstant(numberInput);
    if (!number) {
        return !error;
    }
    // Tested before the kind's error ends the check, because a negative number is wrong whatever
    // the kind.
    if (*number < 0) {
        AddError(prefix + "Недопустимое задание номера переменной отрицательным значением.");
        return false;
    }
    if (error) {
        return false;
    }
    if (variableGiven && *number == 0) {
        AddError(prefix + "Недопустимое задание номера переменной нулевым значением.");
        return false;
    }
    // The lookup needs both a known kind and a number; here the number is positive, so the cast to
    // unsigned keeps its value.
    if (!unverifiable && kind && *number != 0) {
        bool exists = false;
        try {
            exists = SysVariableExists(*kind, static_cast<std::uint32_t>(*number));
        } catch (const std::bad_alloc&) {
            // Memory exhaustion is passed on so that the handler below does not report it as an
            // unavailable database.
            throw;
        } catch (const std::exception&) {
            // The database stopped answering: what cannot be looked up is reported as such, not as missing.
            AddError(prefix + NoVariables);
            return false;
        }
        if (!exists) {
            AddError(prefix + "Задана несуществующая переменная " + kindName + std::to_string(*number) + ".");
            return false;
        }
    }
    return true;
}

// With checking switched off every variable counts as existing and no database is opened. A
// missing database gives false, which would read as a missing variable; callers therefore make
// sure of it through DatabaseAvailable beforehand.
bool CMsg2Msg3KvitAnalyzer::SysVariableExists(common::DbVarKind kind, std::uint32_t number) {
    if (!checkFlag_) {
        return true;
    }
    common::VLSystemDBInt* database = nullptr;
    if (platformCode_ == ServerPlatform) {
        database = sources_.GetServerDb();
    } else if (platformCode_ == ControllerPlatform) {
        database = sources_.GetControllerDb();
    }
    return database != nullptr && database->Exists(kind, number) == 1;
}

std::optional<std::int32_t> CMsg2Msg3KvitAnalyzer::IntegerConstant(LONG input) const {
    const auto found = constants_.find(input);
    if (found == constants_.end()) {
        return std::nullopt;
    }
    const VARIANT& value = found->second.Get();
    // Only the stored type is looked at and nothing is converted: a 16-bit -5 is widened to -5,
    // while a real 5.0 or a string "5" gives none.
    switch (value.vt) {
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    default:
        return std::nullopt;
    }
}

} // namespace callscope
