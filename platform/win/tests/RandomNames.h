#pragma once

#include <random>
#include <string>
#include <vector>

namespace win::tests {

// Names of up to maxLength - 1 pieces drawn from the alphabet, the same ones on every run.
inline void AddRandomNames(std::vector<std::string>& names, const std::vector<std::string>& alphabet, int count,
                           int maxLength, unsigned seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int length = random() % maxLength; length > 0; --length) {
            name += alphabet[random() % alphabet.size()];
        }
        names.push_back(name);
    }
}

} // namespace win::tests
