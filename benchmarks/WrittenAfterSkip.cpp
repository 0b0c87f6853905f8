#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the forms joining an `Если`'s conditional jump with its jump over the body were kept, and tried with no
// change of the interpreter since.
std::vector<ProgramShape> WrittenAfterSkip() {
    return {
        // A valve driven toward a set point that rises slowly, its travel past 95 % counted, and a watchdog count of
        // steps that wraps every hundred.
        {"valve positioner", "ПозиционерКлапана",
         R"(    Переменные
    Начало
        Вещ64 положение
        Вещ64 задание
        Цел32 уКонца
        Цел32 обходы
        Цел16 шаги
    Конец
    Для i [1...3000] {
        задание = 10.0 + i / 30
        Для j [1...3000] {
            Если положение < задание {
                положение = положение + 0.25
            } Иначе {
                положение = положение - 0.25
            }
            Если положение > 95.0 {
                уКонца = уКонца + 1
            }
            шаги = шаги + 1
            Если шаги > 100 {
                шаги = 0
                обходы = обходы + 1
            }
        }
    }
)",
         R"(local position, setpoint = 0.0, 0.0
local atEnd, rounds, steps = 0, 0, 0
for i = 1, 3000 do
  setpoint = 10.0 + i // 30
  for j = 1, 3000 do
    if position < setpoint then
      position = position + 0.25
    else
      position = position - 0.25
    end
    if position > 95.0 then
      atEnd = atEnd + 1
    end
    steps = steps + 1
    if steps > 100 then
      steps = 0
      rounds = rounds + 1
    end
  end
end
)",
         ""},
        // Material weighed into batches: a batch closed above 500 kg, an overweight one counted, and the turns where
        // the two counters meet.
        {"batch weighing", "ДозированиеПартий",
         R"(    Переменные
    Начало
        Вещ64 масса
        Цел32 партии
        Цел32 перегрузы
        Цел32 совпадения
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            масса = масса + j * 0.001
            Если масса > 500.0 {
                партии = партии + 1
                Если масса > 502.0 {
                    перегрузы = перегрузы + 1
                }
                масса = 0.0
            }
            Если j = i {
                совпадения = совпадения + 1
            }
        }
    }
)",
         R"(local mass = 0.0
local batches, overweight, matches = 0, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    mass = mass + j * 0.001
    if mass > 500.0 then
      batches = batches + 1
      if mass > 502.0 then
        overweight = overweight + 1
      end
      mass = 0.0
    end
    if j == i then
      matches = matches + 1
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
