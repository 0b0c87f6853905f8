#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after two moves in a row were joined and a return went back on the branch's prediction, and tried with no
// change of the interpreter since.
std::vector<ProgramShape> WrittenAfterCalls() {
    return {
        // A pump's flow from its speed and head, held within its limits by a function that also tells whether it had
        // to, the flow totalled and the clampings counted.
        {"pump flows", "РасходыНасосов",
         R"(    Переменные
    Начало
        Вещ64 расход
        Вещ64 итог
        Лог вне
        Цел32 выходы
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            расход = РасходНасоса(j, i)
            (расход, вне) = Пределы(расход, 5.0, 50.0)
            Если вне {
                выходы = выходы + 1
            }
            итог = итог + расход
        }
    }
)",
         R"(local function flow(speed, head)
  return speed * 0.02 - head * 0.01
end
local function limits(x, low, high)
  if x < low then
    return low, true
  elseif x > high then
    return high, true
  end
  return x, false
end
local q, total, out, exits = 0.0, 0.0, false, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    q = flow(j, i)
    q, out = limits(q, 5.0, 50.0)
    if out then
      exits = exits + 1
    end
    total = total + q
  end
end
)",
         ""},
        // A smoothed level rated by a function that returns a code for its band and whether it is an alarm, the
        // alarms counted and the codes summed.
        {"rated levels", "ОценкиУровня",
         R"(    Переменные
    Начало
        Вещ64 уровень
        Цел32 код
        Лог тревога
        Цел32 тревоги
        Цел32 сумма
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            уровень = уровень * 0.5 + (j - i) * 0.01
            (код, тревога) = Оценить(уровень)
            Если тревога {
                тревоги = тревоги + 1
            }
            сумма = сумма + код
        }
    }
)",
         R"(local function rate(x)
  if x > 10.0 then
    return 2, true
  elseif x < -10.0 then
    return -2, true
  elseif x > 5.0 then
    return 1, false
  elseif x < -5.0 then
    return -1, false
  end
  return 0, false
end
local level, code, alarm, alarms, sum = 0.0, 0, false, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    level = level * 0.5 + (j - i) * 0.01
    code, alarm = rate(level)
    if alarm then
      alarms = alarms + 1
    end
    sum = sum + code
  end
end
)",
         ""},
    };
}

std::vector<testing_project::SourceFile> WrittenAfterCallsUnits() {
    return {
        {"РасходНасоса.lg", "function",
         "Функция РасходНасоса\n"
         "Входные_Переменные\nНачало\n    Цел32 обороты\n    Цел32 напор\nКонец\n"
         "Выходные_Переменные\nНачало\n    Вещ64 q\nКонец\n"
         "Начало\n    q = обороты * 0.02 - напор * 0.01\nКонец\n"},
        {"Пределы.lg", "function",
         "Функция Пределы\n"
         "Входные_Переменные\nНачало\n    Вещ64 x\n    Вещ64 мин\n    Вещ64 макс\nКонец\n"
         "Выходные_Переменные\nНачало\n    Вещ64 r\n    Лог вне\nКонец\n"
         "Начало\n    r = x\n    вне = 0\n    Если x < мин {\n        r = мин\n        вне = 1\n"
         "    } Иначе_Если x > макс {\n        r = макс\n        вне = 1\n    }\nКонец\n"},
        {"Оценить.lg", "function",
         "Функция Оценить\n"
         "Входные_Переменные\nНачало\n    Вещ64 x\nКонец\n"
         "Выходные_Переменные\nНачало\n    Цел32 к\n    Лог т\nКонец\n"
         "Начало\n    к = 0\n    т = 0\n    Если x > 10.0 {\n        к = 2\n        т = 1\n"
         "    } Иначе_Если x < -10.0 {\n        к = -2\n        т = 1\n"
         "    } Иначе_Если x > 5.0 {\n        к = 1\n    } Иначе_Если x < -5.0 {\n        к = -1\n    }\nКонец\n"},
    };
}

} // namespace benchmarks
