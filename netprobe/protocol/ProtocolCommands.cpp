/*
 * Describes the debug commands' frames as data: a table gives, for a command code, its name and
 * the sequences of item kinds in its request and its reply. Code that takes a frame apart looks
 * the code up with FindCommandLayout, walks the request or reply span and has MakeItem create an
 * empty item for each kind, which a ProtocolMessage can then read. The table and the sequences are
 * constant, so callers share no changing state. The sequences have to agree with the order in
 * which the client adds its items to an exchange.
 */
#include "netprobe/protocol/ProtocolCommands.h"

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/StringVal.h"

#include <array>

namespace netprotocol {

namespace {

using enum ItemKind;

// Item sequences shared by several commands.
constexpr ItemKind OneByte[] = {U8};
constexpr ItemKind DirectoryFile[] = {U8, String};
// The U16 and the five U8 after the name are the file time, year first and second last. With an
// 8-byte name and a 100-byte block the items take 1 + 10 + 7 + 104 = 122 bytes.
constexpr ItemKind WriteFileRequest[] = {U8, String, U16, U8, U8, U8, U8, U8, Bytes};
// Same as the request up to the time; a U32 with the block's length takes the place of the block,
// so the file data does not travel back.
constexpr ItemKind WriteFileReply[] = {U8, String, U16, U8, U8, U8, U8, U8, U32};
constexpr ItemKind AppendFileRequest[] = {U8, String, Bytes};
constexpr ItemKind AppendFileReply[] = {U8, String, U32};
constexpr ItemKind ListDirectoryReply[] = {U8, StringList};
// Directory and name are echoes; the time, the U32 size and the U16 check sum after them are the
// answer.
constexpr ItemKind FileInfoReply[] = {U8, String, U16, U8, U8, U8, U8, U8, U32, U16};
constexpr ItemKind CopyFile[] = {U8, U8, String};
constexpr ItemKind ByteWord[] = {U8, U16};
// The first two items are echoes. From the file name on, the sequence is that of FileInfoReply
// without its directory.
constexpr ItemKind ProgramInfoReply[] = {U8, U16, String, U16, U8, U8, U8, U8, U8, U32, U16};
constexpr ItemKind RteRenumber[] = {U8, U16, U16};
constexpr ItemKind RteDirectoryFile[] = {U8, U8, String};
constexpr ItemKind TwoBytes[] = {U8, U8};
constexpr ItemKind Program[] = {U16};
constexpr ItemKind ProgramState[] = {U16, U8};
// The first U16 echoes the requested program. The second U16, the U32 and the U8 are the stop
// position: program, instruction and breakpoint value.
constexpr ItemKind Stop[] = {U16, U16, U32, U8};
constexpr ItemKind ProgramNumber32[] = {U16, U32};
// Like Stop, but the echo is a U16 and a U32, so the stop position starts at byte 6 of 13.
constexpr ItemKind ProgramNumber32Stop[] = {U16, U32, U16, U32, U8};
constexpr ItemKind ProgramInstructionFlag[] = {U16, U32, U8};
constexpr ItemKind ProgramFlag[] = {U16, U8};
constexpr ItemKind SystemVariable[] = {U8, U16, U16};
// Serves as the reply to a read and as both request and reply of a write, as do the other
// sequences ending in a variable's Bytes.
constexpr ItemKind SystemVariableValue[] = {U8, U16, U16, Bytes};
constexpr ItemKind InternalVariable[] = {U8, U16};
constexpr ItemKind InternalVariableValue[] = {U8, U16, Bytes};
constexpr ItemKind LocalVariable[] = {U16, U8, U32};
constexpr ItemKind LocalVariableValue[] = {U16, U8, U32, Bytes};
constexpr ItemKind LocalElement[] = {U16, U8, U32, U32};
constexpr ItemKind LocalElementValue[] = {U16, U8, U32, U32, Bytes};
constexpr ItemKind GlobalVariable[] = {U8, String};
constexpr ItemKind GlobalVariableValue[] = {U8, String, Bytes};
constexpr ItemKind GlobalElement[] = {U8, String, U32};
constexpr ItemKind GlobalElementValue[] = {U8, String, U32, Bytes};
constexpr ItemKind Number32[] = {U32};
constexpr ItemKind RollingMessage[] = {U32, String};
constexpr ItemKind RollingMessages[] = {U32, StringList};

// A span rather than an array, because C++ has no arrays of length zero.
constexpr std::span<const ItemKind> Empty{};

// FindCommandLayout indexes this table by code, so the entry of code n must stand at index n - 1:
// WriteFile (1) at 0, AcknowledgeRollingMessages (48) at 47. A new command goes at the end with
// the next code, and the array size grows with it. The spans refer to the static sequences above
// and stay valid for the program's life.
const std::array<CommandLayout, 48> Layouts = {{
    {commands::WriteFile, "WriteFile", WriteFileRequest, WriteFileReply},
    {commands::AppendFile, "AppendFile", AppendFileRequest, AppendFileReply},
    {commands::ListDirectory, "ListDirectory", OneByte, ListDirectoryReply},
    {commands::GetFileInfo, "GetFileInfo", DirectoryFile, FileInfoReply},
    {commands::CopyFile, "CopyFile", CopyFile, CopyFile},
    {commands::DeleteFile, "DeleteFile", DirectoryFile, DirectoryFile},
    {commands::GetProgramCount, "GetProgramCount", OneByte, ByteWord},
    {commands::GetProgramInfo, "GetProgramInfo", ByteWord, ProgramInfoReply},
    {commands::RenumberProgram, "RenumberProgram", RteRenumber, RteRenumber},
    {commands::AddProgram, "AddProgram", RteDirectoryFile, RteDirectoryFile},
    {commands::RemoveProgram, "RemoveProgram", ByteWord, ByteWord},
    {commands::ReloadPrograms, "ReloadPrograms", OneByte, OneByte},
    {commands::InitRte, "InitRte", TwoBytes, TwoBytes},
    {commands::SetDebugMode, "SetDebugMode", OneByte, OneByte},
    {commands::SetRollingOutput, "SetRollingOutput", OneByte, OneByte},
    {commands::GetProgramState, "GetProgramState", Program, ProgramState},
    {commands::StartProgram, "StartProgram", Program, Program},
    {commands::StopProgram, "StopProgram", Program, Program},
    {commands::RunProgramCycle, "RunProgramCycle", Program, Stop},
    {commands::ExecuteInstructions, "ExecuteInstructions", ProgramNumber32, ProgramNumber32Stop},
    {commands::RunToInstruction, "RunToInstruction", ProgramNumber32, ProgramNumber32Stop},
    {commands::GetCurrentProgram, "GetCurrentProgram", Empty, Program},
    {commands::GetCurrentInstruction, "GetCurrentInstruction", Program, ProgramNumber32},
    {commands::InsertBreakPoint, "InsertBreakPoint", ProgramNumber32, ProgramNumber32},
    {commands::RemoveBreakPoint, "RemoveBreakPoint", ProgramNumber32, ProgramNumber32},
    {commands::RemoveAllBreakPoints, "RemoveAllBreakPoints", Program, Program},
    {commands::EnableBreakPoint, "EnableBreakPoint", ProgramInstructionFlag, ProgramInstructionFlag},
    {commands::EnableAllBreakPoints, "EnableAllBreakPoints", ProgramFlag, ProgramFlag},
    {commands::ReadSystemVariable, "ReadSystemVariable", SystemVariable, SystemVariableValue},
    {commands::ReadInternalVariable, "ReadInternalVariable", InternalVariable, InternalVariableValue},
    {commands::ReadLocalVariable, "ReadLocalVariable", LocalVariable, LocalVariableValue},
    {commands::ReadLocalArrayElement, "ReadLocalArrayElement", LocalElement, LocalElementValue},
    {commands::ReadGlobalVariable, "ReadGlobalVariable", GlobalVariable, GlobalVariableValue},
    {commands::ReadGlobalArrayElement, "ReadGlobalArrayElement", GlobalElement, GlobalElementValue},
    {commands::WriteSystemVariable, "WriteSystemVariable", SystemVariableValue, SystemVariableValue},
    {commands::WriteInternalVariable, "WriteInternalVariable", InternalVariableValue, InternalVariableValue},
    {commands::WriteLocalVariable, "WriteLocalVariable", LocalVariableValue, LocalVariableValue},
    {commands::WriteLocalArrayElement, "WriteLocalArrayElement", LocalElementValue, LocalElementValue},
    {commands::WriteGlobalVariable, "WriteGlobalVariable", GlobalVariableValue, GlobalVariableValue},
    {commands::WriteGlobalArrayElement, "WriteGlobalArrayElement", GlobalElementValue, GlobalElementValue},
    {commands::GetRollingCount, "GetRollingCount", Empty, Number32},
    {commands::GetRollingMessage, "GetRollingMessage", Empty, RollingMessage},
    {commands::DeleteRollingMessage, "DeleteRollingMessage", Number32, Number32},
    {commands::EndSystemDbLoad, "EndSystemDbLoad", Empty, Empty},
    {commands::BeginSystemDbLoad, "BeginSystemDbLoad", OneByte, OneByte},
    {commands::KeepAlive, "KeepAlive", Empty, Empty},
    {commands::GetRollingMessages, "GetRollingMessages", Number32, RollingMessages},
    {commands::AcknowledgeRollingMessages, "AcknowledgeRollingMessages", Empty, Empty},
}};

} // namespace

const CommandLayout* FindCommandLayout(std::uint16_t code) {
    // Zero has to be refused before the subtraction below, which would otherwise give index -1.
    if (code == 0 || code > Layouts.size()) {
        return nullptr;
    }
    return &Layouts[code - 1];
}

// The caller owns the item. Numbers start at 0 and get their value when the item is read.
std::unique_ptr<Data> MakeItem(ItemKind kind) {
    switch (kind) {
    case U8:
        return std::make_unique<Numeric<std::uint8_t>>();
    case U16:
        return std::make_unique<Numeric<std::uint16_t>>();
    case U32:
        return std::make_unique<Numeric<std::uint32_t>>();
    case String:
        return std::make_unique<StringVal>();
    case Bytes:
        return std::make_unique<BinaryDataVal>();
    case StringList:
        return std::make_unique<DataList<StringVal>>();
    }
    // Reached only for a value outside the enumeration. ProtocolMessage::AddItem ignores such a
    // null, so a caller that needs the item must test for it.
    return nullptr;
}

} // namespace netprotocol
