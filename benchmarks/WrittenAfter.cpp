#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the comparison-and-logic forms were kept, and tried with no change of the interpreter since: what they
// show of those forms was not tuned for.
std::vector<ProgramShape> WrittenAfter() {
    return {
        // A pump started on its permissives and stopped on its trips, the starts and stops counted, a fault flag.
        {"pump interlocks", "БлокировкиНасоса",
         R"(    Переменные
    Начало
        Вещ64 давление
        Вещ64 температура
        Лог работа
        Лог авария
        Цел32 пуски
        Цел32 остановы
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            давление = (j - j / 50 * 50) * 0.1
            температура = 20.0 + (i - i / 100 * 100) * 0.8
            Если !работа & давление > 1.5 & температура < 90.0 {
                работа = 1
                пуски = пуски + 1
            } Иначе_Если работа & (давление < 0.5 | температура > 95.0) {
                работа = 0
                остановы = остановы + 1
            }
            авария = температура > 95.0 | давление > 4.8
        }
    }
)",
         R"(local pressure, temperature = 0.0, 0.0
local running, fault = false, false
local starts, stops = 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    pressure = (j % 50) * 0.1
    temperature = 20.0 + (i % 100) * 0.8
    if not running and pressure > 1.5 and temperature < 90.0 then
      running = true
      starts = starts + 1
    elseif running and (pressure < 0.5 or temperature > 95.0) then
      running = false
      stops = stops + 1
    end
    fault = temperature > 95.0 or pressure > 4.8
  end
end
)",
         ""},
        // A measurement sorted into a tolerance band, the band above it and the rest, each counted.
        {"tolerance bands", "ПолосыДопуска",
         R"(    Переменные
    Начало
        Вещ64 x
        Цел32 внутри
        Цел32 выше
        Цел32 вне
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            x = j * 0.01 - i * 0.003
            Если x >= -2.0 & x <= 2.0 {
                внутри = внутри + 1
            } Иначе_Если x > 2.0 & x < 10.0 {
                выше = выше + 1
            } Иначе {
                вне = вне + 1
            }
        }
    }
)",
         R"(local x = 0.0
local inside, above, outside = 0, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    x = j * 0.01 - i * 0.003
    if x >= -2.0 and x <= 2.0 then
      inside = inside + 1
    elseif x > 2.0 and x < 10.0 then
      above = above + 1
    else
      outside = outside + 1
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
