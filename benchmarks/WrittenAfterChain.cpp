#include "benchmarks/ProgramShapes.h"

namespace benchmarks {

// Written after the remainder of a sum and the conversion moved into an element were joined, and tried with no change
// of the interpreter since.
std::vector<ProgramShape> WrittenAfterChain() {
    return {
        // A history of 64 readings made anew each turn, its mean, the highest mean and the turns above a limit.
        {"sample history", "ИсторияОтсчётов",
         R"(    Переменные
    Начало
        Вещ64 история[64]
        Вещ64 сумма
        Вещ64 среднее
        Вещ64 наибольшее
        Цел32 превышения
    Конец
    Для i [1...30000] {
        Для k [1...64] {
            история[k] = (k * 13 + i) - (k * 13 + i) / 50 * 50
        }
        сумма = 0.0
        Для k [1...64] {
            сумма = сумма + история[k]
        }
        среднее = сумма / 64.0
        Если среднее > наибольшее {
            наибольшее = среднее
        }
        Если среднее > 25.0 {
            превышения = превышения + 1
        }
    }
)",
         R"(local history = {}
local sum, mean, highest, over = 0.0, 0.0, 0.0, 0
for i = 1, 30000 do
  for k = 1, 64 do
    history[k] = (k * 13 + i) % 50
  end
  sum = 0.0
  for k = 1, 64 do
    sum = sum + history[k]
  end
  mean = sum / 64.0
  if mean > highest then
    highest = mean
  end
  if mean > 25.0 then
    over = over + 1
  end
end
)",
         ""},
        // A day's load profile by the hour, shifted each turn: night hours light, day hours heavier; the energy and
        // the peak of the profile.
        {"load profile", "ПрофильНагрузки",
         R"(    Переменные
    Начало
        Вещ64 профиль[24]
        Вещ64 энергия
        Вещ64 пик
        Цел16 час
        Цел32 ночные
    Конец
    Для i [1...30000] {
        Для k [1...24] {
            час = (k + i) - (k + i) / 24 * 24
            Если час < 6 {
                профиль[k] = 40 + час
                ночные = ночные + 1
            } Иначе {
                профиль[k] = 100 + час * 3
            }
        }
        Для k [1...24] {
            энергия = энергия + профиль[k] * 0.25
            Если профиль[k] > пик {
                пик = профиль[k]
            }
        }
    }
)",
         R"(local profile = {}
local energy, peak, hour, night = 0.0, 0.0, 0, 0
for i = 1, 30000 do
  for k = 1, 24 do
    hour = (k + i) % 24
    if hour < 6 then
      profile[k] = 40 + hour
      night = night + 1
    else
      profile[k] = 100 + hour * 3
    end
  end
  for k = 1, 24 do
    energy = energy + profile[k] * 0.25
    if profile[k] > peak then
      peak = profile[k]
    end
  end
end
)",
         ""},
    };
}

} // namespace benchmarks
