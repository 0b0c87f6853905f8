#include "compiler/codegen/CodeFileDisassembler.h"

#include "common/DecodingFileBase.h"
#include "common/InstructionSet.h"
#include "common/RtsCode.h"
#include "common/SectionFile.h"
#include "platform/win/LittleEndian.h"

#include <sstream>

namespace codegen {
namespace {

class CodeReader {
public:
    CodeReader(const std::vector<std::uint8_t>& code, common::StringConversion texts) : code_(code), texts_(texts) {}

    bool AtEnd() const { return position_ == code_.size(); }

    std::uint16_t Word() { return Take<std::uint16_t>(); }
    std::uint32_t Dword() { return Take<std::uint32_t>(); }

    std::string Text() {
        const std::uint32_t length = Dword();
        Need(length);
        std::string stored(reinterpret_cast<const char*>(code_.data() + position_), length);
        position_ += length;
        return "\"" + common::FileTextToUtf8(stored, texts_) + "\"";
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
        const T value = win::LoadLittleEndian<T>(code_.data() + position_);
        position_ += sizeof(T);
        return value;
    }

    const std::vector<std::uint8_t>& code_;
    common::StringConversion texts_;
    std::size_t position_ = 0;
};

std::string InstructionText(CodeReader& reader) {
    const std::uint16_t code = reader.Word();
    const tic::Instruction* instruction = tic::Find(code);
    if (instruction == nullptr) {
        throw CodeFileDisassembler::FormatError("unknown instruction code " + std::to_string(code));
    }
    std::string text(instruction->name);
    switch (instruction->shape) {
    case tic::Shape::Unary:
    case tic::Shape::MoveDD:
    case tic::Shape::MoveDO:
    case tic::Shape::MoveOD:
    case tic::Shape::MoveOO: {
        const bool stringOperands = instruction->result == tic::Type::S;
        text += " " + reader.Operand(stringOperands);
        text += ", " + reader.Operand(stringOperands);
        break;
    }
    case tic::Shape::Binary:
        text += " " + reader.Operand(false);
        text += ", " + reader.Operand(false);
        text += ", " + reader.Operand(false);
        break;
    case tic::Shape::Jump:
    case tic::Shape::Return:
        text += " " + std::to_string(reader.Dword());
        break;
    case tic::Shape::JumpIfDirect:
    case tic::Shape::JumpIfObject:
        text += " " + std::to_string(reader.Dword());
        text += ", " + reader.Operand(false);
        break;
    case tic::Shape::Gosub:
        text += " " + std::to_string(reader.Dword());
        text += ", " + std::to_string(reader.Dword());
        break;
    case tic::Shape::SystemCall:
    case tic::Shape::NamedCall: {
        text += " " + (instruction->shape == tic::Shape::SystemCall ? std::to_string(reader.Dword()) : reader.Text());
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
    case tic::Shape::TimerDirect:
    case tic::Shape::TimerObject:
        text += " " + reader.Operand(false);
        break;
    case tic::Shape::Block:
        for (int value = 0; value < 6; ++value) {
            text += (value == 0 ? " " : ", ") + std::to_string(reader.Dword());
        }
        break;
    case tic::Shape::End:
        break;
    }
    return text;
}

using CodeFile = common::SectionFile<common::DecodingFileBase>;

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

std::string CodeFileDisassembler::DisassembleCode(const std::vector<std::uint8_t>& code,
                                                  common::StringConversion texts) {
    CodeReader reader(code, texts);
    std::string listing;
    for (std::uint32_t ordinal = 0; !reader.AtEnd(); ++ordinal) {
        listing += std::to_string(ordinal) + ": " + InstructionText(reader) + "\n";
    }
    return listing;
}

std::string CodeFileDisassembler::DisassembleFile(const std::string& fileName) {
    CodeFile file(fileName, common::FileBase::ReadFlags, 0);
    common::FileHeadBytes head;
    file.ReadHead(head);
    const auto field = [&head](std::size_t offset) { return win::LoadLittleEndian<std::uint32_t>(head.data() + offset); };
    const std::uint32_t formatVersion = field(4);
    const std::uint32_t runtimeSystemCode = field(12);
    const common::StringConversion texts = common::CodeFileTextConversion(runtimeSystemCode);
    file.SetStringConversion(texts);
    std::ostringstream listing;
    listing << "format " << formatVersion << ", data words " << field(8) << ", run-time system " << runtimeSystemCode
            << ", fields " << field(16) << " " << field(20) << "\n";

    const std::vector<std::uint8_t> code = SectionBody(file, 0, formatVersion >= 4);
    listing << "code:\n" << DisassembleCode(code, texts);

    const std::vector<std::uint8_t> data = SectionBody(file, 1, false);
    listing << "data:";
    for (std::size_t byte = 0; byte + 1 < data.size(); byte += 2) {
        listing << " " << win::LoadLittleEndian<std::uint16_t>(data.data() + byte);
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
