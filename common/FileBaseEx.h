#pragma once
// Typed reads and writes over a file class (FileBase or DecodingFileBase): little-endian numbers of exact
// sizes, and texts stored as a u32 byte count followed by the bytes without terminator. A transfer that
// comes short throws; it never leaves part of a value undefined.
//
// Texts are UTF-8 inside the program and in a single-byte code page in the file; the string conversion
// mode says which one. The modes keep the numbers of the writers that produced our files, and the bytes
// on disk stay exactly as those writers put them:
//   None (0)      - the file holds Windows-1251 ("ANSI"), the translator's own text: .deb files, code files
//                   of the operator stations (run-time-system codes 2 and 4), the library files;
//   AnsiToOem (1) - the file holds OEM 866: code files of the controllers (run-time-system codes 1 and 3),
//                   whose writers converted their ANSI texts to OEM on the way out;
//   OemToAnsi (2) - the file holds Windows-1251: its writers converted OEM texts to ANSI on the way out.
// So ReadString returns UTF-8 decoded from the file's code page and WriteString takes UTF-8 and stores it
// in that code page; the u32 count is that of the stored bytes. A reader of a controller's code file sets
// AnsiToOem (once it knows the run-time-system code from the head) to get its texts as UTF-8.

#include "common/FileNameError.h"
#include "platform/win/LittleEndian.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace common {

enum class StringConversion : std::int32_t { None = 0, AnsiToOem = 1, OemToAnsi = 2 };

// The text of a file in the code page of the mode, to UTF-8 and back.
std::string FileTextToUtf8(std::string_view stored, StringConversion conversion);
std::string Utf8ToFileText(std::string_view text, StringConversion conversion);

template <class File> class FileBaseEx : public File {
public:
    class Error : public FileNameError {
    public:
        using FileNameError::FileNameError;
    };
    // Fewer bytes than asked, or a text length that runs past its section or the file.
    class ReadError : public Error {
    public:
        explicit ReadError(std::string fileName) : Error(std::move(fileName), "unexpected end of data") {}
    };
    // Fewer bytes written than asked; `error` is the errno the write that stopped gave, 0 when it gave none.
    class WriteError : public Error {
    public:
        WriteError(std::string fileName, int error)
            : Error(std::move(fileName), error != 0 ? std::strerror(error) : "short write") {}
    };

    FileBaseEx(std::string name, int flags, int mode, StringConversion conversion = StringConversion::None)
        : File(std::move(name), flags, mode), conversion_(conversion) {}

    std::uint8_t ReadByte() { return ReadNumber<std::uint8_t>(); }
    std::uint16_t ReadWord() { return ReadNumber<std::uint16_t>(); }
    std::uint32_t ReadDword() { return ReadNumber<std::uint32_t>(); }
    float ReadFloat() { return std::bit_cast<float>(ReadNumber<std::uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(ReadNumber<std::uint64_t>()); }
    void ReadBytes(void* buffer, std::size_t size) {
        transferred_ += static_cast<std::uint32_t>(size);
        if (this->Read(buffer, size) != size) {
            throw ReadError(this->GetName());
        }
    }
    // The stored text up to its first zero byte, if any, in UTF-8.
    std::string ReadString() {
        const std::uint32_t length = ReadDword();
        if (length == 0) {
            return {};
        }
        const std::int64_t position = this->Seek(0, File::SeekCurrent);
        if (RunsPastSection(length) || position + length > this->Size()) {
            throw ReadError(this->GetName());
        }
        std::string stored(length, '\0');
        ReadBytes(stored.data(), stored.size());
        stored.resize(std::strlen(stored.c_str()));
        return FileTextToUtf8(stored, conversion_);
    }
    bool IsSectionEnd() const { return transferred_ >= sectionLength_; }

    void WriteByte(std::uint8_t value) { WriteNumber(value); }
    void WriteWord(std::uint16_t value) { WriteNumber(value); }
    void WriteDword(std::uint32_t value) { WriteNumber(value); }
    void WriteFloat(float value) { WriteNumber(std::bit_cast<std::uint32_t>(value)); }
    void WriteDouble(double value) { WriteNumber(std::bit_cast<std::uint64_t>(value)); }
    void WriteBytes(const void* buffer, std::size_t size) {
        transferred_ += static_cast<std::uint32_t>(size);
        errno = 0;
        if (this->Write(buffer, size) != size) {
            throw WriteError(this->GetName(), errno);
        }
    }
    void WriteString(std::string_view text) {
        const std::string stored = Utf8ToFileText(text, conversion_);
        WriteDword(static_cast<std::uint32_t>(stored.size()));
        WriteBytes(stored.data(), stored.size());
    }

    StringConversion GetStringConversion() const { return conversion_; }
    void SetStringConversion(StringConversion conversion) { conversion_ = conversion; }
    // Bytes read or written since the current section began.
    std::uint32_t GetTransferred() const { return transferred_; }
    std::uint32_t GetSectionLength() const { return sectionLength_; }

protected:
    void BeginSection(std::uint32_t length) {
        transferred_ = 0;
        sectionLength_ = length;
        inSection_ = true;
    }

private:
    template <class T> T ReadNumber() {
        std::uint8_t bytes[sizeof(T)];
        ReadBytes(bytes, sizeof(T));
        return win::LoadLittleEndian<T>(bytes);
    }
    template <class T> void WriteNumber(T value) {
        std::uint8_t bytes[sizeof(T)];
        win::StoreLittleEndian(bytes, value);
        WriteBytes(bytes, sizeof(T));
    }
    bool RunsPastSection(std::uint32_t length) const {
        return inSection_ && (transferred_ > sectionLength_ || length > sectionLength_ - transferred_);
    }

    std::uint32_t transferred_ = 0;
    std::uint32_t sectionLength_ = 0;
    bool inSection_ = false;
    StringConversion conversion_;
};

} // namespace common
