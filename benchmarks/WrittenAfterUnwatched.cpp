#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the debugger's run became the kernel's cycle, and tried with no change of the interpreter since: the
// first leaves a loop by `Прервать`, which the debugger's run passes point by point, the second runs as the kernel's
// cycle.
std::vector<ProgramShape> WrittenAfterUnwatched() {
    return {
        // Readings made anew each turn, searched for the first above a limit; the turns that found one counted.
        {"first reading above", "ПервоеПревышение",
         R"(    Переменные
    Начало
        Вещ64 показания[64]
        Цел32 найдено
        Цел32 номер
    Конец
    Для i [1...30000] {
        Для k [1...64] {
            показания[k] = (k * 7 + i) - (k * 7 + i) / 97 * 97
        }
        номер = 0
        Для k [1...64] {
            Если показания[k] > 90.0 {
                номер = k
                Прервать
            }
        }
        Если номер > 0 {
            найдено = найдено + 1
        }
    }
)",
         R"(local readings = {}
local found, index = 0, 0
for i = 1, 30000 do
  for k = 1, 64 do
    readings[k] = (k * 7 + i) % 97
  end
  index = 0
  for k = 1, 64 do
    if readings[k] > 90.0 then
      index = k
      break
    end
  end
  if index > 0 then
    found = found + 1
  end
end
)",
         ""},
        // A contact's bounces filtered out: a change of the input taken after it held for three turns, the changes
        // counted.
        {"debounced input", "ДребезгВхода",
         R"(    Переменные
    Начало
        Лог вход
        Лог состояние
        Цел16 счёт
        Цел32 переключения
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            вход = (j / 7 + i) - (j / 7 + i) / 2 * 2 = 1
            Если вход # состояние {
                счёт = счёт + 1
                Если счёт >= 3 {
                    состояние = вход
                    счёт = 0
                    переключения = переключения + 1
                }
            } Иначе {
                счёт = 0
            }
        }
    }
)",
         R"(local input, state = false, false
local count, changes = 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    input = (j // 7 + i) % 2 == 1
    if input ~= state then
      count = count + 1
      if count >= 3 then
        state = input
        count = 0
        changes = changes + 1
      end
    else
      count = 0
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
