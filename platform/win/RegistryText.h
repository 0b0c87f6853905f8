#pragma once
// The text form of a hive file, close to a .reg export so that it can be read and mended by hand:
//
//   Velmor Registry 1
//
//   [SOFTWARE\TAMO\INSTALL]
//   @="default value"
//   "Version"="4.1"
//   "Flags"=dword:0000002a
//   "Key"=hex:01,ff
//
// Every key is written, parents before children, in creation order. In strings, '\' and '"' are
// escaped with '\', newline, carriage return and tab as \n \r \t, any other control byte as \xHH;
// other bytes (UTF-8 text) are written as they are. In key names, control bytes and '%' become %HH.

#include "platform/win/RegistryNode.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace win {

class RegistryText {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static std::string Format(const RegistryNode& root);
    // Throws Error naming the line for anything that Format would not have written.
    static RegistryNode Parse(std::string_view text);
};

} // namespace win
