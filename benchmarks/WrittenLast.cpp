#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after every other shape was measured, and tried with no change of the interpreter: what they show was not
// tuned for. The forms joining a logical operation with a jump were written for the alarms' kernel afterwards: the
// shapes written after them (WrittenAfter.cpp) measure those forms.
std::vector<ProgramShape> WrittenLast() {
    return {
        // A window of the last 16 readings shifted by one each turn (neighbours by parallel FOR variables), its mean
        // summed anew.
        {"sliding window mean", "СкользящееСреднее",
         R"(    Переменные
    Начало
        Вещ64 окно[16]
        Вещ64 сумма
        Вещ64 среднее
    Конец
    Для i [1...2000] {
        Для j [1...250] {
            Для k [1...15], m [2...16] {
                окно[k] = окно[m]
            }
            окно[16] = j * 0.5 - i * 0.01
            сумма = 0.0
            Для k [1...16] {
                сумма = сумма + окно[k]
            }
            среднее = сумма / 16.0
        }
    }
)",
         R"(local window = {}
for k = 1, 16 do
  window[k] = 0.0
end
local sum, mean = 0.0, 0.0
for i = 1, 2000 do
  for j = 1, 250 do
    for k = 1, 15 do
      window[k] = window[k + 1]
    end
    window[16] = j * 0.5 - i * 0.01
    sum = 0.0
    for k = 1, 16 do
      sum = sum + window[k]
    end
    mean = sum / 16.0
  end
end
)",
         ""},
        // A level's high and low alarms with a hysteresis band, latched until acknowledged, and the alarms counted
        // in a Цел16.
        {"alarms with hysteresis", "СигнализацияУровня",
         R"(    Переменные
    Начало
        Вещ64 уровень
        Лог высокий
        Лог низкий
        Лог защёлка
        Цел16 тревоги
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            уровень = уровень * 0.9 + (j - i) * 0.05
            Если !высокий & уровень > 80.0 {
                высокий = 1
                защёлка = 1
                тревоги = тревоги + 1
            } Иначе_Если высокий & уровень < 75.0 {
                высокий = 0
            }
            Если !низкий & уровень < -80.0 {
                низкий = 1
                защёлка = 1
                тревоги = тревоги + 1
            } Иначе_Если низкий & уровень > -75.0 {
                низкий = 0
            }
            Если защёлка & j > 2990 {
                защёлка = 0
            }
        }
    }
)",
         R"(local level, high, low, latch, alarms = 0.0, false, false, false, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    level = level * 0.9 + (j - i) * 0.05
    if not high and level > 80.0 then
      high = true
      latch = true
      alarms = (alarms + 1 + 32768) % 65536 - 32768
    elseif high and level < 75.0 then
      high = false
    end
    if not low and level < -80.0 then
      low = true
      latch = true
      alarms = (alarms + 1 + 32768) % 65536 - 32768
    elseif low and level > -75.0 then
      low = false
    end
    if latch and j > 2990 then
      latch = false
    end
  end
end
)",
         ""},
        // A flow totaliser: litres summed from a flow in real arithmetic, whole cubic metres carried into an integer
        // count, a daily count reset by a division of the turn.
        {"flow totaliser", "СчётчикРасхода",
         R"(    Переменные
    Начало
        Вещ64 расход
        Вещ64 литры
        Цел32 кубы
        Цел32 сутки
    Конец
    Для i [1...3000] {
        расход = 20.0 + i * 0.01
        Для j [1...3000] {
            литры = литры + расход * 0.1
            Если литры >= 1000.0 {
                литры = литры - 1000.0
                кубы = кубы + 1
            }
            Если j / 1000 * 1000 = j {
                сутки = сутки + кубы
                кубы = 0
            }
        }
    }
)",
         R"(local flow, litres, cubes, days = 0.0, 0.0, 0, 0
for i = 1, 3000 do
  flow = 20.0 + i * 0.01
  for j = 1, 3000 do
    litres = litres + flow * 0.1
    if litres >= 1000.0 then
      litres = litres - 1000.0
      cubes = cubes + 1
    end
    if j // 1000 * 1000 == j then
      days = days + cubes
      cubes = 0
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
