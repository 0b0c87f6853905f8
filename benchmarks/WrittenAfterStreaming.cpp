#include "benchmarks/ProgramShapes.h"

#include <cstdint>
#include <functional>
#include <iterator>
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

// The statements of the interlocks, as Velmor and as Lua: the capital letters stand for numbers of flags (K, I, J, M;
// M is also a step) and of counters (A, B).
struct Statement {
    const char* velmor;
    const char* lua;
};
constexpr Statement InterlockStatements[] = {
    {"    лK = лI & !лJ | лM\n", "lK = (lI and not lJ) or lM\n"},
    {"    лK = сA > сB\n", "lK = cA > cB\n"},
    {"    Если лI {\n        сA = сA + M\n    }\n", "if lI then\n  cA = cA + M\nend\n"},
    {"    лK = лI # лJ\n", "lK = lI ~= lJ\n"},
    {"    Если сA > 1000 {\n        сA = 0\n        лK = 1\n    }\n",
     "if cA > 1000 then\n  cA = 0\n  lK = true\nend\n"},
};

// The text with each capital letter from A to Z replaced by its number.
std::string Filled(const char* text, const std::function<std::string(char)>& number) {
    std::string filled;
    for (; *text != '\0'; ++text) {
        filled += *text >= 'A' && *text <= 'Z' ? number(*text) : std::string(1, *text);
    }
    return filled;
}

// A station's interlocks as one long program without a loop: Лог states from comparisons of counters and from
// `&`, `|`, `!` and `#` of other states, counters stepped under conditions and started again past a limit.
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
        const auto number = [&](char letter) {
            const int n = letter == 'K'   ? k
                          : letter == 'I' ? i
                          : letter == 'J' ? j
                          : letter == 'M' ? m
                          : letter == 'A' ? a
                                          : b;
            return std::to_string(n);
        };
        const Statement& statement = InterlockStatements[choose.Next(std::size(InterlockStatements)) - 1];
        velmor += Filled(statement.velmor, number);
        lua += Filled(statement.lua, number);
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
