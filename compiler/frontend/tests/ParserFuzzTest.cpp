/*
 * Feeds the parser the seed files, random changes of them and a few extreme inputs, and checks how
 * it reports syntax errors. Each input passes through ExpectOneMessageAtMost, which allows one
 * syntax message at most and none when the input was accepted. A crash or a hang would also show
 * up here. The generator is seeded with a constant and shared by all mutations, so each call of
 * Mutate continues the same random sequence.
 */
#include "compiler/frontend/fuzz/ParseFuzzEntry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace frontend {
namespace {

// Tests run in the source folder of the front end.
std::vector<std::string> Corpus() {
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(FRONTEND_FUZZ_CORPUS)) {
        // Binary mode keeps line ends and other bytes as they are in the file.
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Pieces that make mutations reach deep into the grammar rather than stop at the first odd byte.
const std::vector<std::string> Pieces = {
    "\xcd\xe0\xf7\xe0\xeb\xee\n",
    "\xca\xee\xed\xe5\xf6\n",
    "\xc5\xf1\xeb\xe8 ",
    "{",
    "}",
    "[",
    "]",
    "(",
    ")",
    ",",
    "\n",
    "=",
    "...",
    ".A1",
    "\xc2\xc0",
    "\"",
    "(*",
    "*)",
    ":",
    "-",
    "!",
    "12",
    "1e999",
    std::string(1, '\0'),
    "\r\n",
    "\xd6\xe5\xeb ",
    "x",
    "\xc4\xeb\xff ",
};

// Takes the text by value, so the seed stays unchanged, and the generator by reference, so its
// state moves on. One to four edits are applied in a row.
std::string Mutate(std::string text, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        // Ranges from 0 to the size inclusive, so pieces can also be added at the end.
        const size_t position = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 5) {
        case 0:
            // At the end of the text there is no byte to overwrite, so the step does nothing.
            if (!text.empty() && position < text.size()) {
                text[position] = static_cast<char>(random() % 256);
            }
            break;
        case 1:
            text.insert(position, Pieces[random() % Pieces.size()]);
            break;
        case 2:
            // Removes up to 15 bytes; erase stops at the end of the text by itself.
            text.erase(position, random() % 16);
            break;
        case 3:
            // Doubles up to 63 bytes in place. substr makes a copy first, so inserting into the
            // same string does not disturb the source.
            text.insert(position, text.substr(position, random() % 64));
            break;
        default:
            text.resize(position);
            break;
        }
    }
    return text;
}

void ExpectOneMessageAtMost(const std::string& input) {
    const ParseFuzzOutcome outcome = ParseFuzzInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // The length is passed along with the data, so bytes after a NUL are handed over too.
    EXPECT_LE(outcome.syntaxMessages, 1) << input;
    if (outcome.accepted) {
        EXPECT_EQ(outcome.syntaxMessages, 0) << input;
    }
}

TEST(ParserFuzzTest, SeedCorpusAndMutationsParseWithoutFault) {
    const std::vector<std::string> seeds = Corpus();
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(20240611);
    for (const std::string& seed : seeds) {
        ExpectOneMessageAtMost(seed);
        for (int i = 0; i < 1000; ++i) {
            // Each mutation starts again from the seed, so changes do not pile up over the 1000
            // turns.
            ExpectOneMessageAtMost(Mutate(seed, random));
        }
    }
}

TEST(ParserFuzzTest, HostileShapes) {
    // Long runs of one character aim at unbounded nesting, strings and comments that never close,
    // and a very long number.
    const std::vector<std::string> inputs = {
        std::string(100000, '('),
        std::string(100000, '"'),
        "\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0 P\n\xcd\xe0\xf7\xe0\xeb\xee\nx = " + std::string(200000, '1'),
        std::string(50000, '}'),
        "(*" + std::string(100000, '\n'),
        std::string(256, '\0'),
    };
    for (const std::string& input : inputs) {
        ExpectOneMessageAtMost(input);
    }
}

} // namespace
} // namespace frontend
