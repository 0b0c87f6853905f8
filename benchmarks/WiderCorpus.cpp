#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Programs of the kinds engineers write, none of them a shape the interpreter's joined forms were matched to: a sort,
// a state machine, a clamped controller, timers and counters, calls with two results, narrow integers from a sensor.
std::vector<ProgramShape> WiderCorpus() {
    return {
        // A bubble sort of 400 integers, neighbours compared and swapped through two parallel FOR variables; the
        // array is filled again each cycle, so every cycle sorts the same scrambled values.
        {"bubble sort", "СортировкаПузырьком",
         R"(    Переменные
    Начало
        Цел32 a[400]
        Цел32 n
        Цел32 t
    Конец
    Для k [1...400] {
        n = k * 7919
        a[k] = n - n / 1000 * 1000
    }
    Для p [1...399] {
        Для i [1...399], k [2...400] {
            Если a[i] > a[k] {
                t = a[i]
                a[i] = a[k]
                a[k] = t
            }
        }
    }
)",
         R"(local a = {}
for cycle = 1, 20 do
  for k = 1, 400 do
    local n = k * 7919
    a[k] = n - n // 1000 * 1000
  end
  for p = 1, 399 do
    for i = 1, 399 do
      local k = i + 1
      if a[i] > a[k] then
        a[i], a[k] = a[k], a[i]
      end
    end
  end
end
)",
         "", 20},
        // A drive's start sequence: an ЕСЛИ / ИНАЧЕ_ЕСЛИ chain on the state, steps counted in the state, integer
        // quotients in the conditions.
        {"state machine", "АвтоматПуска",
         R"(    Переменные
    Начало
        Цел32 состояние
        Цел32 шаг
        Цел32 пуски
        Цел32 отказы
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            шаг = шаг + 1
            Если состояние = 0 {
                Если j / 100 > i / 300 {
                    состояние = 1
                    шаг = 0
                }
            } Иначе_Если состояние = 1 {
                Если шаг > 5 {
                    состояние = 2
                    пуски = пуски + 1
                }
            } Иначе_Если состояние = 2 {
                Если (j + шаг) / 7 * 7 = j + шаг {
                    состояние = 3
                    шаг = 0
                }
            } Иначе_Если состояние = 3 {
                Если шаг / 4 > 2 {
                    состояние = 0
                }
            } Иначе {
                состояние = 0
                отказы = отказы + 1
            }
        }
    }
)",
         R"(local state, step, starts, faults = 0, 0, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    step = step + 1
    if state == 0 then
      if j // 100 > i // 300 then
        state = 1
        step = 0
      end
    elseif state == 1 then
      if step > 5 then
        state = 2
        starts = starts + 1
      end
    elseif state == 2 then
      if (j + step) // 7 * 7 == j + step then
        state = 3
        step = 0
      end
    elseif state == 3 then
      if step // 4 > 2 then
        state = 0
      end
    else
      state = 0
      faults = faults + 1
    end
  end
end
)",
         ""},
        // A PI controller on a first-order plant: the set point limited in rate, the integral and the output clamped.
        {"clamped controller", "РегуляторПИ",
         R"(    Переменные
    Начало
        Вещ64 уставка
        Вещ64 задание
        Вещ64 вход
        Вещ64 ошибка
        Вещ64 интеграл
        Вещ64 мощность
    Конец
    Для i [1...3000] {
        уставка = i * 0.02
        Для j [1...3000] {
            Если уставка - задание > 0.5 {
                задание = задание + 0.5
            } Иначе_Если задание - уставка > 0.5 {
                задание = задание - 0.5
            } Иначе {
                задание = уставка
            }
            ошибка = задание - вход
            интеграл = интеграл + ошибка * 0.01
            Если интеграл > 50.0 {
                интеграл = 50.0
            } Иначе_Если интеграл < -50.0 {
                интеграл = -50.0
            }
            мощность = ошибка * 2.5 + интеграл
            Если мощность > 100.0 {
                мощность = 100.0
            } Иначе_Если мощность < 0.0 {
                мощность = 0.0
            }
            вход = вход + (мощность - вход) * 0.05
        }
    }
)",
         R"(local setpoint, target, pv, e, integral, out = 0.0, 0.0, 0.0, 0.0, 0.0, 0.0
for i = 1, 3000 do
  setpoint = i * 0.02
  for j = 1, 3000 do
    if setpoint - target > 0.5 then
      target = target + 0.5
    elseif target - setpoint > 0.5 then
      target = target - 0.5
    else
      target = setpoint
    end
    e = target - pv
    integral = integral + e * 0.01
    if integral > 50.0 then
      integral = 50.0
    elseif integral < -50.0 then
      integral = -50.0
    end
    out = e * 2.5 + integral
    if out > 100.0 then
      out = 100.0
    elseif out < 0.0 then
      out = 0.0
    end
    pv = pv + (out - pv) * 0.05
  end
end
)",
         ""},
        // A pulse input's rising edges counted, an on-delay counted in turns, the running time of the output, and a
        // kernel timer started and stopped with the input.
        {"timers and counters", "ТаймерыСчётчики",
         R"(    Переменные
    Начало
        Лог пуск
        Лог пускБыл
        Лог реле
        Цел32 выдержка
        Цел32 импульсы
        Цел32 наработка
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            пуск = j - j / 16 * 16 < 10
            Если пуск & !пускБыл {
                импульсы = импульсы + 1
            }
            пускБыл = пуск
            Если пуск {
                выдержка = выдержка + 1
                Вкл ТС2
            } Иначе {
                выдержка = 0
                Выкл ТС2
            }
            реле = выдержка >= 5
            Если реле {
                наработка = наработка + 1
            }
        }
    }
)",
         R"(local start, was, out, delay, pulses, hours = false, false, false, 0, 0, 0
local timers = {{on = false, value = 0}, {on = false, value = 0}}
for i = 1, 3000 do
  for j = 1, 3000 do
    start = j - j // 16 * 16 < 10
    if start and not was then
      pulses = pulses + 1
    end
    was = start
    if start then
      delay = delay + 1
      timers[2].on = true
    else
      delay = 0
      timers[2].on = false
    end
    out = delay >= 5
    if out then
      hours = hours + 1
    end
  end
end
)",
         ""},
        // Two functions of two results each: two values put in order, a quotient with its remainder.
        {"two-result calls", "ДваРезультата",
         R"(    Переменные
    Начало
        Цел32 мин
        Цел32 макс
        Цел32 частное
        Цел32 остаток
        Цел32 s
    Конец
    Для i [1...2000] {
        Для j [1...3000] {
            (мин, макс) = Упорядочить(j, i)
            (частное, остаток) = ЧастноеОстаток(макс, 7)
            s = s + макс - мин + частное - остаток
        }
    }
)",
         R"(local function order(a, b)
  if a < b then
    return a, b
  end
  return b, a
end
local function divide(a, b)
  local q = a // b
  return q, a - q * b
end
local lo, hi, q, r, s = 0, 0, 0, 0, 0
for i = 1, 2000 do
  for j = 1, 3000 do
    lo, hi = order(j, i)
    q, r = divide(hi, 7)
    s = s + hi - lo + q - r
  end
end
)",
         ""},
        // A sensor's Цел16 samples filtered in Цел16 (a shift by division), a Цел8 quality code chosen by limits and a
        // Цел8 check sum that wraps. Lua wraps the check sum by hand; its floor division rounds the filter's negative
        // steps down where the language truncates them: the sums differ, the work does not.
        {"8-/16-bit samples", "ОтсчётыДатчика",
         R"(    Переменные
    Начало
        Цел16 отсчёт[256]
        Цел16 фильтр
        Цел16 d
        Цел8 код
        Цел8 контроль
    Конец
    Для k [1...256] {
        отсчёт[k] = k * 97 - 12000
    }
    Для i [1...30000] {
        Для k [1...256] {
            d = отсчёт[k] - фильтр
            фильтр = фильтр + d / 8
            Если фильтр > 8000 {
                код = 3
            } Иначе_Если фильтр < -8000 {
                код = 1
            } Иначе {
                код = 2
            }
            контроль = контроль + код * 37
        }
    }
)",
         R"(local samples = {}
for k = 1, 256 do
  samples[k] = k * 97 - 12000
end
local filter, d, code, check = 0, 0, 0, 0
for i = 1, 30000 do
  for k = 1, 256 do
    d = samples[k] - filter
    filter = filter + d // 8
    if filter > 8000 then
      code = 3
    elseif filter < -8000 then
      code = 1
    else
      code = 2
    end
    check = (check + code * 37 + 128) % 256 - 128
  end
end
)",
         ""},
    };
}

std::vector<testing_project::SourceFile> WiderCorpusUnits() {
    return {
        {"Упорядочить.lg", "function",
         "Функция Упорядочить\n"
         "Входные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
         "Выходные_Переменные\nНачало\n    Цел32 меньшее\n    Цел32 большее\nКонец\n"
         "Начало\n    Если a < b {\n        меньшее = a\n        большее = b\n    } Иначе {\n"
         "        меньшее = b\n        большее = a\n    }\nКонец\n"},
        {"ЧастноеОстаток.lg", "function",
         "Функция ЧастноеОстаток\n"
         "Входные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
         "Выходные_Переменные\nНачало\n    Цел32 q\n    Цел32 r\nКонец\n"
         "Начало\n    q = a / b\n    r = a - q * b\nКонец\n"},
    };
}

} // namespace benchmarks
