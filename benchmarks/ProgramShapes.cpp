/*
 * Builds matching benchmark programs: each workload is written once in the station language and
 * once in Lua, so both can be timed on the same work. The looped workloads are fixed text, while
 * the loop-free one is generated statement by statement, with each random choice appended to both
 * texts at once. Some station programs call user functions, whose sources come from ShapeUnits and
 * have to accompany those programs. WithFlooredDivisions works on the Lua side alone, turning
 * Lua's integer division operator into calls of math.floor. Nothing here runs a program or keeps
 * state between calls, and the fixed seed makes the generated text the same each time.
 */
#include "benchmarks/ProgramShapes.h"

#include <cctype>
#include <cstdint>

namespace benchmarks {

namespace {

// A program of a thousand statements without a loop, as a station's programs often are: assignments over Цел32 and
// Вещ64 variables (integer, real and mixed) and every tenth statement a condition. The same
// pseudo-random choices make the Lua code.
ProgramShape StraightLine() {
    // One pass of the generated code is 1,000 statements, so 10,000 cycles execute ten million of
    // them, close to the nine million inner iterations of each looped shape.
    constexpr int Variables = 12, Statements = 1000, Cycles = 10000;
    // A constant seed keeps the text reproducible. Changing it, or the order or number of draws
    // below, produces a different program, whose timings no longer compare with earlier ones.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on the 32-bit unsigned product wrapping. The
    // result comes from the upper 16 bits, because the low bits of such a generator repeat with
    // short periods, and lies in 1 to `below`, matching the variable numbering. From seed 12345
    // the state becomes 3554416254, its upper half is 54236, and next(12) gives 54236 % 12 + 1 =
    // 9.
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below)) + 1;
    };
    // The station text opens its variables section here and closes it after the declaration loop,
    // since the statements have to follow the section.
    std::string velmor = "    Переменные\n    Начало\n", lua;
    // Each number gets an integer and a real variable, so any index from next(Variables) names a
    // declared variable of either type. For v = 3 the texts gain a3 = 3 and x3 = 3.5. The count
    // also has to respect Lua's limit of 200 local variables in a function; 12 pairs take 24.
    for (int v = 1; v <= Variables; ++v) {
        velmor += "        Цел32 a" + std::to_string(v) + " = " + std::to_string(v) + "\n";
        velmor += "        Вещ64 x" + std::to_string(v) + " = " + std::to_string(v) + ".5\n";
        lua += "local a" + std::to_string(v) + ", x" + std::to_string(v) + " = " + std::to_string(v) + ", " +
               std::to_string(v) + ".5\n";
    }
    velmor += "    Конец\n";
    // The Lua text carries its own repetition, while the station text stays free of loops and its
    // cycle count is returned beside it. The Lua locals are declared before this loop, so their
    // values carry over from one cycle to the next.
    lua += "for cycle = 1, " + std::to_string(Cycles) + " do\n";
    for (int s = 0; s < Statements; ++s) {
        // The declarators are initialised left to right, which fixes which draw becomes the target
        // k and which become the operands i, j and l. All four are drawn for every statement, even
        // though the forms in cases 2 to 4 leave l unused. Indices may coincide, so a statement
        // can read the variable it writes.
        const std::string k = std::to_string(next(Variables)), i = std::to_string(next(Variables)),
                          j = std::to_string(next(Variables)), l = std::to_string(next(Variables));
        // Statements 9, 19, 29 and so on are forced to the conditional form and skip the fifth
        // draw. For the others a draw of 5 also falls to the default, so one in ten is the minimum
        // share of conditions. Each case has to append the same operation to both texts, otherwise
        // the two languages would be timed on different work.
        switch (s % 10 == 9 ? 5 : next(5)) {
        case 1:
            velmor += "    a" + k + " = a" + i + " + a" + j + " - a" + l + "\n";
            lua += "a" + k + " = a" + i + " + a" + j + " - a" + l + "\n";
            break;
        case 2:
            // The weights add up to 0.75, so this form cannot give a result larger in magnitude
            // than the larger of its operands.
            velmor += "    x" + k + " = x" + i + " * 0.5 + x" + j + " * 0.25\n";
            lua += "x" + k + " = x" + i + " * 0.5 + x" + j + " * 0.25\n";
            break;
        case 3:
            // The integer operand is multiplied by a real, so this form includes the widening of
            // an integer to a real.
            velmor += "    x" + k + " = x" + i + " * 0.5 + a" + j + " * 0.001\n";
            lua += "x" + k + " = x" + i + " * 0.5 + a" + j + " * 0.001\n";
            break;
        case 4:
            velmor += "    a" + k + " = a" + i + " * 3 - a" + j + "\n";
            lua += "a" + k + " = a" + i + " * 3 - a" + j + "\n";
            break;
        default:
            // Both branches write to index k, one to the integer and the other to the real
            // variable. With k = 2, i = 5, j = 7 and l = 1, a2 loses a1 when a5 > a7, otherwise x2
            // is scaled by 0.75.
            velmor += "    Если a" + i + " > a" + j + " {\n        a" + k + " = a" + k + " - a" + l +
                      "\n    } Иначе {\n        x" + k + " = x" + k + " * 0.75\n    }\n";
            lua += "if a" + i + " > a" + j + " then\n  a" + k + " = a" + k + " - a" + l + "\nelse\n  x" + k + " = x" +
                   k + " * 0.75\nend\n";
            break;
        }
    }
    // Closes the cycle loop opened before the statements; the station text has no counterpart to
    // it.
    lua += "end\n";
    return {"straight-line code", "ПрямойКод", velmor, lua, "", Cycles};
}

} // namespace

// Each entry gives a label, a program name, the station program's body without a header line, and
// the equivalent Lua. The nested loops run 3000 x 3000 or 9000 x 1000 times, nine million inner
// iterations either way, so a change to one bound needs the other adjusted, and the same change in
// the Lua text.
std::vector<ProgramShape> ProgramShapes() {
    // The divisions entry also carries a second Lua text with floor(n / 7) in place of n // 7. Its
    // n runs from 2 to 6000, so rounding down and dropping the fraction give the same quotient.
    return {
        {"integer arithmetic", "ЦелыйЦикл",
         R"(    Переменные
    Начало
        Цел32 s
    Конец
    s = 0
    Для i [1...3000] {
        Для j [1...3000] {
            s = s + j - i
        }
    }
)",
         R"(local s = 0
for i = 1, 3000 do
  for j = 1, 3000 do
    s = s + j - i
  end
end
)",
         ""},
        {"real arithmetic", "ВещественныйЦикл",
         R"(    Переменные
    Начало
        Вещ64 x
    Конец
    x = 0.0
    Для i [1...3000] {
        Для j [1...3000] {
            x = x * 0.5 + 1.25
        }
    }
)",
         R"(local x = 0.0
for i = 1, 3000 do
  for j = 1, 3000 do
    x = x * 0.5 + 1.25
  end
end
)",
         ""},
        {"array sum", "СуммаМассива",
         R"(    Переменные
    Начало
        Вещ64 a[1000]
        Вещ64 сумма
    Конец
    Для k [1...1000] {
        a[k] = k
    }
    сумма = 0.0
    Для i [1...9000] {
        Для k [1...1000] {
            сумма = сумма + a[k]
        }
    }
)",
         R"(local a = {}
for k = 1, 1000 do
  a[k] = k + 0.0
end
local sum = 0.0
for i = 1, 9000 do
  for k = 1, 1000 do
    sum = sum + a[k]
  end
end
)",
         ""},
        {"function calls", "ЦиклВызовов",
         R"(    Переменные
    Начало
        Цел32 s
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            s = Сложить(j, i)
        }
    }
)",
         R"(local function add(a, b)
  return a + b
end
local s = 0
for i = 1, 3000 do
  for j = 1, 3000 do
    s = add(j, i)
  end
end
)",
         ""},
        // Integers widened into reals (the counters, a Цел32, a Вещ32 product); a narrowing conversion takes a library
        // function, which the data folder of the tests does not hold.
        {"mixed int/real", "СмешанныйЦикл",
         R"(    Переменные
    Начало
        Вещ64 x
        Вещ64 y
        Вещ64 z
        Цел32 k
        Цел32 s
    Конец
    x = 0.0
    z = 0.0
    s = 0
    Для i [1...3000] {
        Для j [1...3000] {
            x = x * 0.5 + j * 0.25
            y = i + x * 0.5
            k = j * 3 - i
            z = z * 0.5 + k / 8.0
            s = s + k - i
        }
    }
)",
         R"(local x, y, z, k, s = 0.0, 0.0, 0.0, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    x = x * 0.5 + j * 0.25
    y = i + x * 0.5
    k = j * 3 - i
    z = z * 0.5 + k / 8.0
    s = s + k - i
  end
end
)",
         ""},
        // Integer quotients and remainders (the language has no remainder operator: a - a / b * b) and a real
        // division by an integer.
        {"divisions", "ДелениеЦикл",
         R"(    Переменные
    Начало
        Цел32 n
        Цел32 q
        Цел32 r
        Цел32 s
        Вещ64 z
    Конец
    s = 0
    z = 0.0
    Для i [1...3000] {
        Для j [1...3000] {
            n = j + i
            q = n / 7
            r = n - q * 7
            s = s + q - r
            z = z + 1.0 / n
        }
    }
)",
         R"(local n, q, r, s, z = 0, 0, 0, 0, 0.0
for i = 1, 3000 do
  for j = 1, 3000 do
    n = j + i
    q = n // 7
    r = n % 7
    s = s + q - r
    z = z + 1.0 / n
  end
end
)",
         R"(local floor = math.floor
local n, q, r, s, z = 0, 0, 0, 0, 0.0
for i = 1, 3000 do
  for j = 1, 3000 do
    n = j + i
    q = floor(n / 7)
    r = n % 7
    s = s + q - r
    z = z + 1.0 / n
  end
end
)"},
        {"conditions", "УсловияЦикл",
         R"(    Переменные
    Начало
        Цел32 a
        Цел32 b
        Цел32 c
        Вещ64 x
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            Если j < i {
                a = a + 1
            } Иначе_Если j > 2000 & i > 1000 {
                b = b + j
            } Иначе {
                c = c - 1
            }
            Если x < 100.0 {
                x = x + 0.5
            } Иначе {
                x = 0.0
            }
        }
    }
)",
         R"(local a, b, c, x = 0, 0, 0, 0.0
for i = 1, 3000 do
  for j = 1, 3000 do
    if j < i then
      a = a + 1
    elseif j > 2000 and i > 1000 then
      b = b + j
    else
      c = c - 1
    end
    if x < 100.0 then
      x = x + 0.5
    else
      x = 0.0
    end
  end
end
)",
         ""},
        // Reads and writes of elements of three arrays (an index is a constant or a loop's counter); the sum's terms
        // cancel.
        {"indexed reads/writes", "ИндексыЦикл",
         R"(    Переменные
    Начало
        Цел32 a[1000]
        Цел32 b[1000]
        Цел32 c[1000]
        Цел32 s
    Конец
    Для k [1...1000] {
        a[k] = k
    }
    s = 0
    Для i [1...9000] {
        Для k [1...1000] {
            b[k] = a[k] + i
            c[k] = b[k] - a[1]
            s = s + b[k] - a[k] - i
        }
    }
)",
         R"(local a, b, c = {}, {}, {}
for k = 1, 1000 do
  a[k] = k
  b[k] = 0
  c[k] = 0
end
local s = 0
for i = 1, 9000 do
  for k = 1, 1000 do
    b[k] = a[k] + i
    c[k] = b[k] - a[1]
    s = s + b[k] - a[k] - i
  end
end
)",
         ""},
        {"calls with results", "ВложенныеВызовы",
         R"(    Переменные
    Начало
        Цел32 p
        Цел32 m
        Вещ64 x
        Цел32 s
    Конец
    s = 0
    Для i [1...3000] {
        Для j [1...3000] {
            (p, m, x) = Разложить(j, i, 0.5)
            s = s + p - m
        }
    }
)",
         R"(local function scale(v, k)
  return v * k
end
local function split(a, b, k)
  local sum = a + b
  return sum, a - b, scale(sum, k)
end
local p, m, x, s = 0, 0, 0.0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    p, m, x = split(j, i, 0.5)
    s = s + p - m
  end
end
)",
         ""},
        // Цел16 and Цел8 arithmetic wraps; Lua has to wrap by hand.
        {"16-/8-bit integers", "МалыеЦелые",
         R"(    Переменные
    Начало
        Цел16 h
        Цел8 b
        Цел16 c
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            h = h * 3 + j
            b = b + 7
            c = c + b - i
        }
    }
)",
         R"(local h, b, c = 0, 0, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    h = (h * 3 + j + 32768) % 65536 - 32768
    b = (b + 7 + 128) % 256 - 128
    c = (c + b - i + 32768) % 65536 - 32768
  end
end
)",
         ""},
        {"logic", "ЛогикаЦикл",
         R"(    Переменные
    Начало
        Лог p
        Лог q
        Лог r
        Цел32 n
    Конец
    Для i [1...3000] {
        Для j [1...3000] {
            p = j > i
            q = !q & p | r ^ p
            r = p # q
            Если q {
                n = n + 1
            }
        }
    }
)",
         R"(local p, q, r, n = false, false, false, 0
for i = 1, 3000 do
  for j = 1, 3000 do
    p = j > i
    q = (not q and p) or (r ~= p)
    r = p ~= q
    if q then
      n = n + 1
    end
  end
end
)",
         ""},
        // A text is not assigned nor compared in an expression, nor a user function's input: it moves as a
        // function's result.
        {"texts", "СтрокиЦикл",
         R"(    Переменные
    Начало
        Стр s1
        Стр s2
        Цел32 n
    Конец
    n = 0
    Для i [1...3000] {
        Для j [1...3000] {
            (s2, n) = Отметить(n)
            (s1, n) = Отметить(n)
        }
    }
)",
         R"(local function mark(n)
  return "", n + 1
end
local s1, s2, n = "", "", 0
for i = 1, 3000 do
  for j = 1, 3000 do
    s2, n = mark(n)
    s1, n = mark(n)
  end
end
)",
         ""},
        // Internal variables and a timer, which the program reaches through the kernel's databases; Lua keeps them
        // in tables.
        {"timers, internal vars", "ТаймерыЦикл",
         R"(    Для i [1...3000] {
        Для j [1...3000] {
            ПЦ1 = ПЦ2 + j - i
            ПВ1 = ПВ1 * 0.5 + ПЦ1
            ПЛ1 = !ПЛ1
            Если ТС1 > 100 {
                Выкл ТС1
            } Иначе {
                Вкл ТС1
            }
        }
    }
)",
         R"(local pc, pv, pl, timers = {0, 0}, {0.0}, {false}, {{on = false, value = 0}}
for i = 1, 3000 do
  for j = 1, 3000 do
    pc[1] = pc[2] + j - i
    pv[1] = pv[1] * 0.5 + pc[1]
    pl[1] = not pl[1]
    if timers[1].value > 100 then
      timers[1].on = false
    else
      timers[1].on = true
    end
  end
end
)",
         ""},
        StraightLine(),
    };
}

// Finds each " // ", widens the match to the operand on either side and wraps the pair in a floor
// call, so "q = n // 7" becomes "q = floor(n / 7)". The spaces around the operator are part of the
// search. The left operand may be a name, a number or a parenthesised group, the right one a name
// or a number.
std::string WithFlooredDivisions(const std::string& lua54) {
    // The dot counts as part of a name, so 8.0 or a field such as t.x is taken whole. The cast is
    // needed because isalnum has undefined behaviour for negative char values other than EOF.
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
    std::string code = lua54;
    for (std::size_t at = code.find(" // "); at != std::string::npos; at = code.find(" // ", at)) {
        std::size_t left = at;
        if (code[left - 1] == ')') {
            // Walks back from the closing parenthesis, counting nesting, and stops with `left` on
            // the matching opening one. "(a + (b)) // 2" therefore keeps its whole group and
            // becomes "floor((a + (b)) / 2)".
            for (int depth = 0; left-- > 0;) {
                depth += code[left] == ')' ? 1 : code[left] == '(' ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
        } else {
            while (left > 0 && isName(code[left - 1])) {
                --left;
            }
        }
        // Skips the four characters of " // " to reach the first character of the right operand.
        std::size_t right = at + 4;
        while (right < code.size() && isName(code[right])) {
            ++right;
        }
        // The operands are copied out before the replacement below changes the text that `left`,
        // `at` and `right` index.
        const std::string floored =
            "floor(" + code.substr(left, at - left) + " / " + code.substr(at + 4, right - at - 4) + ")";
        code.replace(left, right - left, floored);
        // The replacement is longer than what it replaces, 12 characters for the 6 of "n // 7", so
        // the search position is computed from the new text.
        at = left + floored.size();
    }
    // The local alias is added after the loop, so it does not shift the positions used there, and
    // it is present even when no division was found.
    return "local floor = math.floor\n" + code;
}

// The functions the shapes call: Сложить by the function calls shape, Разложить by the calls with
// results, Отметить by the texts. Масштаб is reached only through Разложить, so those two belong
// together. Names, parameter order and output order have to agree with the calls: Разложить(3, 1,
// 0.5) yields 4, 2 and 2.0, received as p, m and x. Отметить assigns only its counter, as its text
// output is there to be passed back as a result.
std::vector<testing_project::SourceFile> ShapeUnits() {
    return {
        {"Сложить.lg", "function",
         "Функция Сложить\n"
         "Входные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
         "Выходные_Переменные\nНачало\n    Цел32 r\nКонец\n"
         "Начало\n    r = a + b\nКонец\n"},
        {"Разложить.lg", "function",
         "Функция Разложить\n"
         "Входные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\n    Вещ64 k\nКонец\n"
         "Выходные_Переменные\nНачало\n    Цел32 сумма\n    Цел32 разность\n    Вещ64 взвешенное\nКонец\n"
         "Начало\n    сумма = a + b\n    разность = a - b\n    взвешенное = Масштаб(сумма, k)\nКонец\n"},
        {"Отметить.lg", "function",
         "Функция Отметить\n"
         "Входные_Переменные\nНачало\n    Цел32 n\nКонец\n"
         "Выходные_Переменные\nНачало\n    Стр r\n    Цел32 m\nКонец\n"
         "Начало\n    m = n + 1\nКонец\n"},
        {"Масштаб.lg", "function",
         "Функция Масштаб\n"
         "Входные_Переменные\nНачало\n    Цел32 v\n    Вещ64 k\nКонец\n"
         "Выходные_Переменные\nНачало\n    Вещ64 r\nКонец\n"
         "Начало\n    r = v * k\nКонец\n"},
    };
}

} // namespace benchmarks
