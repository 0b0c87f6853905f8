#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the forms widening a Вещ32 result to Вещ64 were kept, and tried with no change of the interpreter since.
std::vector<ProgramShape> WrittenAfterWidening() {
    return {
        // Two analogue inputs scaled to engineering units: a pressure from a transmitter's code with its offset taken
        // off, a flow from two counts; the pressure's peak and the flow's total.
        {"scaled inputs", "МасштабВходов",
         R"(    Переменные
    Начало
        Вещ64 давление
        Вещ64 расход
        Вещ64 пик
        Вещ64 итог
        Цел32 код
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            код = j * 5 + i
            давление = (код - 4000) * 0.00025
            расход = j * 0.02 + i * 0.001
            Если давление > пик {
                пик = давление
            }
            итог = итог + расход * 0.5
        }
    }
)",
         R"(local pressure, flow, peak, total = 0.0, 0.0, 0.0, 0.0
local code = 0
for i = 1, 3000 do
  for j = 1, 3000 do
    code = j * 5 + i
    pressure = (code - 4000) * 0.00025
    flow = j * 0.02 + i * 0.001
    if pressure > peak then
      peak = pressure
    end
    total = total + flow * 0.5
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
