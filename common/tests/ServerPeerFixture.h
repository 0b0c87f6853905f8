#pragma once
// A SCADA server peer serving "ZOZ" in a private home, for the tests of the server table and database.

#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ServerPeerFixture : public ::testing::Test {
protected:
    // Analog inputs (0x20001) with 100-byte records: RecordID, a 92-byte name (field 1) and the value (field 65),
    // rows 1 .. rows, the value of row n being n.
    static std::string WideTable(std::uint32_t rows) {
        std::string text = "table 0x20001 1 ВА\nfield 1 8 92 Имя\nfield 65 19 4 Значение\n";
        for (std::uint32_t n = 1; n <= rows; ++n) {
            text += "row " + std::to_string(n) + " r" + std::to_string(n) + " " + std::to_string(n) + "\n";
        }
        return text;
    }

    void Serve(const std::string& fixture) {
        peer_.reset();
        peer_ = std::make_unique<testing_peers::ScadaPeer>(fixture);
        peer_->Start();
    }

    // The number of items of each exchange the peer was sent.
    std::vector<std::size_t> ExchangeSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& exchange : peer_->Exchanges()) {
            sizes.push_back(exchange.size());
        }
        return sizes;
    }

    static std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
        std::vector<std::uint8_t> bytes;
        for (const std::uint32_t word : words) {
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
            }
        }
        return bytes;
    }

    testing_peers::TemporaryHome home_;
    std::unique_ptr<testing_peers::ScadaPeer> peer_;
};
