#pragma once
// The checks of a new database's name, place and counts, and the range message that the count page shares.

#include "stationbase/StationBaseView.h"

#include <optional>
#include <string>

namespace stationbase {

// The controls of the New dialog that a failed check puts the focus into.
enum CreateDbControl : int {
    NameEdit = 1001,
    PathEdit = 1002,
    AnalogInputCountEdit = 1004,
    AnalogOutputCountEdit = 1006,
    DiscreteOutputCountEdit = 1008,
    DiscreteInputCountEdit = 1010,
    ManualInputCountEdit = 1012,
};

struct CreateDbFault {
    std::string message;
    CreateDbControl control;
};

// "Количество переменных ВА должно быть ..." for the two letters of a kind.
std::string CountRangeMessage(const std::string& letters);
bool IsCountInRange(std::int64_t count);
// The first failing check in the dialog's order: path, name, then the counts ВА, АВ, ДВ, ВД, РВ.
std::optional<CreateDbFault> CheckCreateDbRequest(const CreateDbRequest& request);

} // namespace stationbase
