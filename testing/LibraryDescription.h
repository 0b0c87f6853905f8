#pragma once
// A function library file from a readable description (see DescriptionText): a "library" line with the library's
// fields, then per function a "function" line followed by its "argument" and "result" lines, in their order.
//
//   library Name="Сообщения" Description="Сообщения в журнал" IsSystem=1
//   implementation Os=0x0101 File="VelmorMessages.dll"
//   function Number=1 Name1="Сообщение" Name2="message" ExecuteName="Message" IsArgsCountIndefinite=1
//   argument Name="Формат" Type=8
//
// An "implementation" line names the library's module for the target code of its Rts, Os and Ver fields (0 when
// not given). Types are VARIANT type codes (2 for a 16-bit integer, 8 for a text). Every function is supported on every
// target.

#include <string>
#include <string_view>

namespace testing_peers {

class LibraryDescription {
public:
    // Writes the library described by the UTF-8 text as the library file of the path (its extension becomes "kli")
    // with its copies for the three platforms beside it; throws DescriptionText::Error naming the line of a fault,
    // or when the files cannot be written.
    static void Write(std::string_view description, const std::string& path);
};

} // namespace testing_peers
