#include "compiler/codegen/CodeFileDisassembler.h"

#include "common/DecodingFileBase.h"
#include "common/RtsCode.h"
#include "platform/win/LittleEndian.h"
#include "common/SectionFile.h"

#include <bit>
#include <cstdio>
#include <map>
#include <sstream>

namespace codegen {
namespace {

enum class Shape { Unary, Binary, Jump, JumpIf, Gosub, Return, SystemCall, NamedCall, None, Timer, Block };

struct Instruction {
    std::string name;
    Shape shape;
    bool stringOperands = false;
};

std::map<std::uint16_t, Instruction> MakeInstructions() {
    std::map<std::uint16_t, Instruction> set;
    const char* members[] = {"NEG", "ADD", "SUB", "MUL", "DIV", "EQ", "NE", "LT", "LE"};
    const char* moves[] = {"DD", "DO", "OD", "OO"};
    const std::pair<const char*, std::uint16_t> families[] = {
        {"I16", 1}, {"R32", 14}, {"I8", 192}, {"I32", 208}, {"R64", 224}};
    for (const auto& [tag, base] : families) {
        for (int member = 0; member < 9; ++member) {
            set[static_cast<std::uint16_t>(base + member)] = {std::string(members[member]) + "_" + tag,
                                                              member == 0 ? Shape::Unary : Shape::Binary};
        }
        for (int form = 0; form < 4; ++form) {
            set[static_cast<std::uint16_t>(base + 9 + form)] = {std::string("MOV_") + tag + "_" + moves[form],
                                                                Shape::Unary};
        }
    }
    set[27] = {"NOT_B", Shape::Unary};
    set[28] = {"AND_B", Shape::Binary};
    set[29] = {"OR_B", Shape::Binary};
    set[30] = {"EQ_B", Shape::Binary};
    set[31] = {"NE_B", Shape::Binary};
    const std::pair<const char*, std::uint16_t> moveFamilies[] = {{"B", 32}, {"W32", 36}, {"U8", 40}, {"S", 62}};
    for (const auto& [tag, base] : moveFamilies) {
        for (int form = 0; form < 4; ++form) {
            set[static_cast<std::uint16_t>(base + form)] = {std::string("MOV_") + tag + "_" + moves[form], Shape::Unary,
                                                            base == 62};
        }
    }
    const char* extraConversions[] = {"CVT_I16_W32", "CVT_I16_U8",  "CVT_U8_I16",
                                      "CVT_U8_W32",  "CVT_W32_I16", "CVT_W32_U8"};
    for (int i = 0; i < 6; ++i) {
        set[static_cast<std::uint16_t>(44 + i)] = {extraConversions[i], Shape::Unary};
    }
    const char* tags[] = {"B", "I8", "I16", "I32", "I64", "R32", "R64"};
    for (int from = 0; from < 7; ++from) {
        auto code = static_cast<std::uint16_t>(0x50 + 0x10 * from);
        for (int to = 0; to < 7; ++to) {
            if (to != from) {
                set[code++] = {std::string("CVT_") + tags[from] + "_" + tags[to], Shape::Unary};
            }
        }
    }
    set[50] = {"JMP", Shape::Jump};
    set[51] = {"JMPT_D", Shape::JumpIf};
    set[52] = {"JMPT_O", Shape::JumpIf};
    set[53] = {"GOSUB", Shape::Gosub};
    set[54] = {"RETSUB", Shape::Return};
    set[55] = {"CALL_SYS", Shape::SystemCall};
    set[56] = {"CALL_NAMED", Shape::NamedCall};
    set[57] = {"END", Shape::None};
    set[58] = {"TSTART_D", Shape::Timer};
    set[59] = {"TSTART_O", Shape::Timer};
    set[60] = {"TSTOP_D", Shape::Timer};
    set[61] = {"TSTOP_O", Shape::Timer};
    set[240] = {"SAVE_BLOCK", Shape::Block};
    set[241] = {"LOAD_BLOCK", Shape::Block};
    return set;
}

const std::map<std::uint16_t, Instruction>& Instructions() {
    static const std::map<std::uint16_t, Instruction> set = MakeInstructions();
    return set;
}

class CodeReader {
public:
    CodeReader(const std::vector<std::uint8_t>& code, StringConversion texts) : code_(code), texts_(texts) {}

    bool AtEnd() const { return position_ == code_.size(); }

    std::uint16_t Word() { return Take<std::uint16_t>(); }
    std::uint32_t Dword() { return Take<std::uint32_t>(); }

    std::string Text() {
        const std::uint32_t length = Dword();
        Need(length);
        std::string stored(reinterpret_cast<const char*>(code_.data() + position_), length);
        position_ += length;
        return "\"" + FileTextToUtf8(stored, texts_) + "\"";
    }

    // kind(payload...) with the index operand in brackets.
    std::string Operand(bool stringValue) {
        const std::uint16_t kind = Word();
        std::ostringstream text;
        text << kind << "(";
        bool indexed = false;
        if (kind >= 1 && kind <= 20) {
            switch ((kind - 1) % 4) {
            case 0:
                text << Word();
                break;
            case 1:
                text << Word() << ", " << Word();
                AppendStringSize(text, stringValue);
                break;
            case 2:
                text << Dword();
                indexed = true;
                break;
            default:
                text << Dword() << ", " << Word();
                AppendStringSize(text, stringValue);
                indexed = true;
                break;
            }
        } else if (kind >= 21 && kind <= 32) {
            if (kind % 2 == 1) {
                text << Word();
            } else {
                text << Dword();
                indexed = true;
            }
        } else if (kind == 33) {
            text << Dword();
        } else if (kind == 34) {
            text << Dword() << ", " << Dword();
            indexed = true;
        } else if (kind == 35 || kind == 37) {
            text << Dword() << ", " << Dword();
        } else if (kind == 36) {
            text << Dword() << ", " << Dword() << ", " << Dword();
            indexed = true;
        } else {
            throw CodeFileDisassembler::FormatError("unknown operand code " + std::to_string(kind));
        }
        text << ")";
        if (indexed) {
            text << "[" << Operand(false) << "]";
        }
        return text.str();
    }

    // A u32 count, then per element a VARTYPE word and its operand.
    std::string CallList() {
        const std::uint32_t count = Dword();
        std::string text = "{";
        for (std::uint32_t element = 0; element < count; ++element) {
            const std::uint16_t varType = Word();
            text += (element == 0 ? "" : ", ") + std::to_string(varType) + ":" + Operand(varType == 8);
        }
        return text + "}";
    }

private:
    void AppendStringSize(std::ostringstream& text, bool stringValue) {
        if (stringValue) {
            text << ", " << Dword();
        }
    }
    void Need(std::size_t size) const {
        if (code_.size() - position_ < size) {
            throw CodeFileDisassembler::FormatError("the code ends inside an instruction");
        }
    }
    template <class T> T Take() {
        Need(sizeof(T));
        const T value = LoadLittleEndian<T>(code_.data() + position_);
        position_ += sizeof(T);
        return value;
    }

    const std::vector<std::uint8_t>& code_;
    StringConversion texts_;
    std::size_t position_ = 0;
};

std::string InstructionText(CodeReader& reader) {
    const std::uint16_t code = reader.Word();
    const auto found = Instructions().find(code);
    if (found == Instructions().end()) {
        throw CodeFileDisassembler::FormatError("unknown instruction code " + std::to_string(code));
    }
    const Instruction& instruction = found->second;
    std::string text = instruction.name;
    switch (instruction.shape) {
    case Shape::Unary:
        text += " " + reader.Operand(instruction.stringOperands);
        text += ", " + reader.Operand(instruction.stringOperands);
        break;
    case Shape::Binary:
        text += " " + reader.Operand(false);
        text += ", " + reader.Operand(false);
        text += ", " + reader.Operand(false);
        break;
    case Shape::Jump:
    case Shape::Return:
        text += " " + std::to_string(reader.Dword());
        break;
    case Shape::JumpIf:
        text += " " + std::to_string(reader.Dword());
        text += ", " + reader.Operand(false);
        break;
    case Shape::Gosub:
        text += " " + std::to_string(reader.Dword());
        text += ", " + std::to_string(reader.Dword());
        break;
    case Shape::SystemCall:
    case Shape::NamedCall: {
        text += " " + (instruction.shape == Shape::SystemCall ? std::to_string(reader.Dword()) : reader.Text());
        const std::uint16_t flags = reader.Word();
        text += " flags " + std::to_string(flags);
        if ((flags & 2) != 0) {
            text += " " + reader.CallList();
        }
        text += " out " + reader.CallList();
        if ((flags & 1) != 0) {
            text += " extra " + reader.CallList();
        }
        text += " in " + reader.CallList();
        break;
    }
    case Shape::Timer:
        text += " " + reader.Operand(false);
        break;
    case Shape::Block:
        for (int value = 0; value < 6; ++value) {
            text += (value == 0 ? " " : ", ") + std::to_string(reader.Dword());
        }
        break;
    case Shape::None:
        break;
    }
    return text;
}

using CodeFile = SectionFile<DecodingFileBase>;

// The section heads are plain even in a coded file; only a body may be coded.
std::vector<std::uint8_t> SectionBody(CodeFile& file, std::uint32_t id, bool decode) {
    std::vector<std::uint8_t> body;
    if (file.FindSection(id)) {
        body.resize(file.GetSectionLengthInFile());
        file.SetDecoding(decode);
        file.ReadBytes(body.data(), body.size());
        file.SetDecoding(false);
    }
    return body;
}

} // namespace

std::string CodeFileDisassembler::DisassembleCode(const std::vector<std::uint8_t>& code, StringConversion texts) {
    CodeReader reader(code, texts);
    std::string listing;
    for (std::uint32_t ordinal = 0; !reader.AtEnd(); ++ordinal) {
        listing += std::to_string(ordinal) + ": " + InstructionText(reader) + "\n";
    }
    return listing;
}

std::string CodeFileDisassembler::DisassembleFile(const std::string& fileName) {
    CodeFile file(fileName, FileBase::ReadFlags, 0);
    FileHeadBytes head;
    file.ReadHead(head);
    const auto field = [&head](std::size_t offset) { return LoadLittleEndian<std::uint32_t>(head.data() + offset); };
    const std::uint32_t formatVersion = field(4);
    const std::uint32_t runtimeSystemCode = field(12);
    const StringConversion texts = CodeFileTextConversion(runtimeSystemCode);
    file.SetStringConversion(texts);
    std::ostringstream listing;
    listing << "format " << formatVersion << ", data words " << field(8) << ", run-time system " << runtimeSystemCode
            << ", fields " << field(16) << " " << field(20) << "\n";

    const std::vector<std::uint8_t> code = SectionBody(file, 0, formatVersion >= 4);
    listing << "code:\n" << DisassembleCode(code, texts);

    const std::vector<std::uint8_t> data = SectionBody(file, 1, false);
    listing << "data:";
    for (std::size_t byte = 0; byte + 1 < data.size(); byte += 2) {
        listing << " " << LoadLittleEndian<std::uint16_t>(data.data() + byte);
    }
    listing << "\n";

    if (file.FindSection(2)) {
        const std::uint32_t count = file.ReadDword();
        for (std::uint32_t range = 0; range < count; ++range) {
            const std::uint32_t number = file.ReadDword();
            const std::uint32_t first = file.ReadDword();
            listing << "range " << number << ": " << first << " +" << file.ReadDword() << "\n";
        }
    }
    if (file.FindSection(3)) {
        const std::uint32_t count = file.ReadDword();
        for (std::uint32_t global = 0; global < count; ++global) {
            const std::uint32_t number = file.ReadDword();
            const std::string name = file.ReadString();
            const std::uint32_t type = file.ReadDword();
            const std::uint32_t flags = file.ReadDword();
            listing << "global " << number << " \"" << name << "\" type " << type;
            if ((flags & 1) != 0) {
                listing << "\n";
                continue;
            }
            if ((flags & 2) != 0) {
                const std::uint32_t valueType = file.ReadDword();
                listing << " = " << valueType << ":";
                switch (valueType) {
                case 2:
                    listing << static_cast<std::int16_t>(file.ReadWord());
                    break;
                case 3:
                    listing << static_cast<std::int32_t>(file.ReadDword());
                    break;
                case 4:
                    listing << file.ReadFloat();
                    break;
                case 5:
                    listing << file.ReadDouble();
                    break;
                case 8:
                    listing << "\"" << file.ReadString() << "\"";
                    break;
                case 11:
                case 16:
                case 17:
                    listing << static_cast<int>(file.ReadByte());
                    break;
                default:
                    break;
                }
            } else if ((flags & 4) != 0) {
                listing << " [" << file.ReadDword() << "]";
            }
            listing << "\n";
        }
    }
    return listing.str();
}

} // namespace codegen
