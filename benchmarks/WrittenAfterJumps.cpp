#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after a jump landing on a jump was joined (with a jump landing on a loop's turn, tried and taken out again),
// and tried with no change of the interpreter since.
std::vector<ProgramShape> WrittenAfterJumps() {
    return {
        // A pump station's operating mode chosen from the delivery head by an `Иначе_Если` chain, the starts counted
        // in one mode only when coming from a lower one, and the mode changes counted.
        {"operating modes", "РежимыРаботы",
         R"(    Переменные
    Начало
        Цел32 напор
        Цел16 режим
        Цел16 прежний
        Цел32 переключения
        Цел32 пуски
        Лог авария
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            напор = (j * 13 + i) - (j * 13 + i) / 400 * 400
            Если напор < 50 {
                режим = 0
                авария = 1
            } Иначе_Если напор < 150 {
                режим = 1
            } Иначе_Если напор < 300 {
                режим = 2
                Если прежний < 2 {
                    пуски = пуски + 1
                }
            } Иначе {
                режим = 3
            }
            Если режим # прежний {
                переключения = переключения + 1
                прежний = режим
            }
        }
    }
)",
         R"(local head, mode, previous, switches, starts, fault = 0, 0, 0, 0, 0, false
for i = 1, 3000 do
  for j = 1, 3000 do
    head = (j * 13 + i) % 400
    if head < 50 then
      mode = 0
      fault = true
    elseif head < 150 then
      mode = 1
    elseif head < 300 then
      mode = 2
      if previous < 2 then
        starts = starts + 1
      end
    else
      mode = 3
    end
    if mode ~= previous then
      switches = switches + 1
      previous = mode
    end
  end
end
)",
         ""},
        // The zones of a conveyor: a load arriving at a busy zone is a jam, a zone unloaded shifts the belt.
        {"conveyor zones", "ЗоныКонвейера",
         R"(    Переменные
    Начало
        Цел16 занято[200]
        Цел16 груз
        Цел32 заторы
        Цел32 сдвиги
    Конец
    Для i [1...30000] {
        Для k [1...200] {
            груз = (k * 5 + i) - (k * 5 + i) / 16 * 16
            Если груз < 4 {
                Если занято[k] > 0 {
                    заторы = заторы + 1
                }
                занято[k] = 1
            } Иначе_Если груз > 12 {
                занято[k] = 0
                сдвиги = сдвиги + 1
            }
        }
    }
)",
         R"(local busy = {}
for k = 1, 200 do
  busy[k] = 0
end
local load, jams, shifts = 0, 0, 0
for i = 1, 30000 do
  for k = 1, 200 do
    load = (k * 5 + i) % 16
    if load < 4 then
      if busy[k] > 0 then
        jams = jams + 1
      end
      busy[k] = 1
    elseif load > 12 then
      busy[k] = 0
      shifts = shifts + 1
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
