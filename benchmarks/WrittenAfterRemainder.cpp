#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the forms joining a remainder, a quotient's sum, a Лог comparison's jump and a comparison's `&` or `|`
// were kept, and tried with no change of the interpreter since.
std::vector<ProgramShape> WrittenAfterRemainder() {
    return {
        // Two pumps taking turns as duty pump, the turn changing every 500 steps; each pump's running time, the steps
        // where neither or both would run, and a flag when the running times drift apart.
        {"pump rotation", "ЧередованиеНасосов",
         R"(    Переменные
    Начало
        Цел32 ведущий
        Цел32 смены
        Цел32 наработка1
        Цел32 наработка2
        Лог насос1
        Лог насос2
        Лог разбег
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            ведущий = (j / 500 + i) - (j / 500 + i) / 2 * 2
            насос1 = ведущий = 0
            насос2 = ведущий = 1
            Если насос1 # насос2 {
                Если насос1 {
                    наработка1 = наработка1 + 1
                } Иначе {
                    наработка2 = наработка2 + 1
                }
            } Иначе {
                смены = смены + 1
            }
            разбег = наработка1 - наработка2 > 1000000 | наработка2 - наработка1 > 1000000
        }
    }
)",
         R"(local duty, shifts, hours1, hours2 = 0, 0, 0, 0
local pump1, pump2, drift = false, false, false
for i = 1, 3000 do
  for j = 1, 3000 do
    duty = (j // 500 + i) % 2
    pump1 = duty == 0
    pump2 = duty == 1
    if pump1 ~= pump2 then
      if pump1 then
        hours1 = hours1 + 1
      else
        hours2 = hours2 + 1
      end
    else
      shifts = shifts + 1
    end
    drift = hours1 - hours2 > 1000000 or hours2 - hours1 > 1000000
  end
end
)",
         ""},
        // Items weighed on a packing line: those outside 482 to 518 g rejected, the rest packed twelve to a box, the
        // full boxes counted.
        {"packing line", "УпаковочнаяЛиния",
         R"(    Переменные
    Начало
        Вещ64 вес
        Цел32 штуки
        Цел32 коробки
        Цел32 брак
        Цел32 место
        Лог вне
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            вес = 480.0 + ((j * 7 + i) - (j * 7 + i) / 41 * 41)
            вне = вес < 482.0 | вес > 518.0
            Если вне {
                брак = брак + 1
            } Иначе {
                штуки = штуки + 1
                место = штуки - штуки / 12 * 12
                Если место = 0 {
                    коробки = коробки + 1
                }
            }
        }
    }
)",
         R"(local weight = 0.0
local pieces, boxes, rejects, slot = 0, 0, 0, 0
local outside = false
for i = 1, 3000 do
  for j = 1, 3000 do
    weight = 480.0 + (j * 7 + i) % 41
    outside = weight < 482.0 or weight > 518.0
    if outside then
      rejects = rejects + 1
    else
      pieces = pieces + 1
      slot = pieces % 12
      if slot == 0 then
        boxes = boxes + 1
      end
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
