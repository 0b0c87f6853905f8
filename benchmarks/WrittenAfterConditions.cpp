#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after two comparisons and the `&` or `|` of their results were joined, and tried with no change of the
// interpreter since.
std::vector<ProgramShape> WrittenAfterConditions() {
    return {
        // A motor's start allowed while its speed is within a window and its current within another; the starts
        // allowed and the refusals counted.
        {"start permissives", "РазрешенияПуска",
         R"(    Переменные
    Начало
        Вещ64 ток
        Цел32 обороты
        Лог пуск
        Цел32 разрешения
        Цел32 отказы
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            ток = (j - j / 40 * 40) * 0.5
            обороты = i - i / 70 * 70 + j / 100
            Если обороты >= 10 & обороты <= 50 {
                пуск = ток > 2.0 & ток < 15.0
                Если пуск {
                    разрешения = разрешения + 1
                }
            } Иначе {
                отказы = отказы + 1
            }
        }
    }
)",
         R"(local current, speed, start = 0.0, 0, false
local allowed, refused = 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    current = (j % 40) * 0.5
    speed = i % 70 + j // 100
    if speed >= 10 and speed <= 50 then
      start = current > 2.0 and current < 15.0
      if start then
        allowed = allowed + 1
      end
    else
      refused = refused + 1
    end
  end
end
)",
         ""},
        // A temperature's deviation from a setpoint that steps each outer turn: an alarm outside three degrees either
        // way, and the turns within one degree counted.
        {"setpoint deviations", "ОтклоненияУставки",
         R"(    Переменные
    Начало
        Вещ64 уставка
        Вещ64 откл
        Лог норма
        Цел32 тревоги
        Цел32 нормы
    Конец
    Для i [1...3000] {
        уставка = 40.0 + (i - i / 10 * 10) * 1.0
        Для j [1...3000] {
            откл = (j - j / 200 * 200) * 0.05 - уставка + 35.0
            Если откл < -3.0 | откл > 3.0 {
                тревоги = тревоги + 1
            }
            норма = откл >= -1.0 & откл <= 1.0
            Если норма {
                нормы = нормы + 1
            }
        }
    }
)",
         R"(local setpoint, deviation, normal = 0.0, 0.0, false
local alarms, normals = 0, 0
for i = 1, 3000 do
  setpoint = 40.0 + (i % 10) * 1.0
  for j = 1, 3000 do
    deviation = (j % 200) * 0.05 - setpoint + 35.0
    if deviation < -3.0 or deviation > 3.0 then
      alarms = alarms + 1
    end
    normal = deviation >= -1.0 and deviation <= 1.0
    if normal then
      normals = normals + 1
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
