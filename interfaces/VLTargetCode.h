#pragma once
// A target platform as the function libraries name it, passed by value through the library interfaces.
//   m_rts: low byte the run-time kind (the "type"), high byte the run-time system;
//   m_os:  low byte the operating system, high byte 1 for the Windows code and 2 for the Linux and QNX codes;
//   m_ver: a version identifier of the target catalogue.

#include <cstdint>

struct VLTargetCode {
    std::uint16_t m_rts;
    std::uint16_t m_os;
    std::uint32_t m_ver;
};
