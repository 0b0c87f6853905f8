/*
 * Checks a request for a new database and reports the first fault as a message together with the
 * control to correct. Path and name are tested only for being empty, then the five counts are
 * tested against one shared range.
 */
#include "stationbase/CreateDbCheck.h"

#include "stationbase/CControllerDataBase.h"
#include "stationbase/ControllerDbKind.h"

#include <array>
#include <tuple>

namespace stationbase {

std::string CountRangeMessage(const std::string& letters) {
    return "Количество переменных " + letters + " должно быть в диапазоне от 1 до " +
           std::to_string(CControllerDataBase::MaximumRecords);
}

// Both ends are included. The limit is cast to the signed type of the count, so a negative count
// compares as negative and fails.
bool IsCountInRange(std::int64_t count) {
    return count >= 1 && count <= static_cast<std::int64_t>(CControllerDataBase::MaximumRecords);
}

std::optional<CreateDbFault> CheckCreateDbRequest(const CreateDbRequest& request) {
    if (request.path.empty()) {
        return CreateDbFault{"Не задан путь к БД контроллера", PathEdit};
    }
    if (request.name.empty()) {
        return CreateDbFault{"Не задано имя БД контроллера", NameEdit};
    }
    const std::array<std::tuple<std::int64_t, common::DbVarKind, CreateDbControl>, 5> counts = {{
        {request.analogInputs, common::DbVarAnalogInput, AnalogInputCountEdit},
        {request.analogOutputs, common::DbVarAnalogOutput, AnalogOutputCountEdit},
        {request.discreteOutputs, common::DbVarDiscreteOutput, DiscreteOutputCountEdit},
        {request.discreteInputs, common::DbVarDiscreteInput, DiscreteInputCountEdit},
        {request.manualInputs, common::DbVarManualInput, ManualInputCountEdit},
    }};
    for (const auto& [count, kind, control] : counts) {
        if (!IsCountInRange(count)) {
            // The lookup is dereferenced directly because all five kinds listed above have a row
            // in the kind table.
            return CreateDbFault{CountRangeMessage(FindKindOf(kind)->letters), control};
        }
    }
    return std::nullopt;
}

} // namespace stationbase
