#include "benchmarks/ProgramShapes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace benchmarks {

namespace {

// The same pseudo-random choices for the Velmor program and its Lua twin.
class Choices {
public:
    explicit Choices(std::uint32_t seed) : seed_(seed) {}
    // From 1 to `below`.
    int Next(int below) {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<std::uint32_t>(below)) + 1;
    }
    std::string Name(const char* prefix, int count) { return prefix + std::to_string(Next(count)); }

private:
    std::uint32_t seed_;
};

std::string Declarations(const char* type, const char* prefix, int count) {
    std::string text;
    for (int v = 1; v <= count; ++v) {
        text += std::string("        ") + type + " " + prefix + std::to_string(v) + "\n";
    }
    return text;
}

std::string LuaLocals(const char* prefix, int count, const char* value) {
    std::string names, values;
    for (int v = 1; v <= count; ++v) {
        names += (v > 1 ? ", " : "") + std::string(prefix) + std::to_string(v);
        values += (v > 1 ? ", " : "") + std::string(value);
    }
    return "local " + names + " = " + values + "\n";
}

// A station's interlocks as one long program without a loop: Лог states from comparisons of counters and from
// `&`, `|` and `!` of other states, counters stepped under conditions and started again past a limit.
ProgramShape StationInterlocks() {
    constexpr int Flags = 48, Counters = 16, Statements = 900, Cycles = 10000;
    Choices choose(2718);
    std::string velmor = "    Переменные\n    Начало\n" + Declarations("Лог", "л", Flags) +
                         Declarations("Цел32", "с", Counters) + "    Конец\n";
    std::string lua = LuaLocals("l", Flags, "false") + LuaLocals("c", Counters, "0") + "for cycle = 1, " +
                      std::to_string(Cycles) + " do\n";
    for (int s = 0; s < Statements; ++s) {
        const int k = choose.Next(Flags), i = choose.Next(Flags), j = choose.Next(Flags), m = choose.Next(Flags);
        const int a = choose.Next(Counters), b = choose.Next(Counters);
        const std::string K = std::to_string(k), I = std::to_string(i), J = std::to_string(j), M = std::to_string(m),
                          A = std::to_string(a), B = std::to_string(b);
        switch (choose.Next(5)) {
        case 1:
            velmor += "    л" + K + " = л" + I + " & !л" + J + " | л" + M + "\n";
            lua += "l" + K + " = (l" + I + " and not l" + J + ") or l" + M + "\n";
            break;
        case 2:
            velmor += "    л" + K + " = с" + A + " > с" + B + "\n";
            lua += "l" + K + " = c" + A + " > c" + B + "\n";
            break;
        case 3:
            velmor += "    Если л" + I + " {\n        с" + A + " = с" + A + " + " + M + "\n    }\n";
            lua += "if l" + I + " then\n  c" + A + " = c" + A + " + " + M + "\nend\n";
            break;
        case 4:
            velmor += "    л" + K + " = л" + I + " # л" + J + "\n";
            lua += "l" + K + " = l" + I + " ~= l" + J + "\n";
            break;
        default:
            velmor += "    Если с" + A + " > 1000 {\n        с" + A + " = 0\n        л" + K + " = 1\n    }\n";
            lua += "if c" + A + " > 1000 then\n  c" + A + " = 0\n  l" + K + " = true\nend\n";
            break;
        }
    }
    lua += "end\n";
    return {"station interlocks", "БлокировкиСтанции", velmor, lua, "", Cycles};
}

// A station's analog inputs as one long program without a loop: each channel's reading moved on, scaled into
// engineering units, smoothed, and its high alarm flag set and cleared with a dead band. Lua's 200 locals limit the
// variables: every third channel of the program, with its own step, gain and limit, uses those of another.
ProgramShape AnalogChannels() {
    constexpr int Variables = 45, Channels = 135, Cycles = 10000;
    Choices choose(31415);
    std::string velmor = "    Переменные\n    Начало\n" + Declarations("Вещ64", "вход", Variables) +
                         Declarations("Вещ64", "шкала", Variables) + Declarations("Вещ64", "среднее", Variables) +
                         Declarations("Лог", "высокий", Variables) + "    Конец\n";
    std::string lua = LuaLocals("x", Variables, "0") + LuaLocals("y", Variables, "0") + LuaLocals("m", Variables, "0") +
                      LuaLocals("h", Variables, "false") + "for cycle = 1, " + std::to_string(Cycles) + " do\n";
    for (int c = 0; c < Channels; ++c) {
        const std::string C = std::to_string(1 + c % Variables), step = std::to_string(choose.Next(9)) + ".5",
                          gain = "0.0" + std::to_string(choose.Next(9)),
                          limit = std::to_string(60 + choose.Next(30)) + ".0";
        velmor += "    вход" + C + " = вход" + C + " + " + step + "\n    Если вход" + C + " > 1000.0 {\n        вход" +
                  C + " = 0.0\n    }\n    шкала" + C + " = вход" + C + " * " + gain + " + 4.0\n    среднее" + C +
                  " = среднее" + C + " * 0.875 + шкала" + C + " * 0.125\n    Если среднее" + C + " > " + limit +
                  " {\n        высокий" + C + " = 1\n    } Иначе_Если среднее" + C + " < " + limit +
                  " - 5.0 {\n        высокий" + C + " = 0\n    }\n";
        const std::string x = "x" + C, y = "y" + C, m = "m" + C, h = "h" + C;
        lua += x + " = " + x + " + " + step + "\nif " + x + " > 1000.0 then\n  " + x + " = 0.0\nend\n" + y + " = " + x +
               " * " + gain + " + 4.0\n" + m + " = " + m + " * 0.875 + " + y + " * 0.125\nif " + m + " > " + limit +
               " then\n  " + h + " = true\nelseif " + m + " < " + limit + " - 5.0 then\n  " + h + " = false\nend\n";
    }
    lua += "end\n";
    return {"analog channels", "КаналыСтанции", velmor, lua, "", Cycles};
}

} // namespace

// Written after code longer than the first-level cache was asked for ahead of the dispatch, and tried with no change
// of the interpreter since: long programs without a loop, of other kinds than the straight-line code it was measured
// on.
std::vector<ProgramShape> WrittenAfterStreaming() {
    return {StationInterlocks(), AnalogChannels()};
}

} // namespace benchmarks
