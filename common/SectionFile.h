#pragma once
// A container file: a 256-byte head, then sections one after another, each a 32-byte section head
// {u32 id, u32 body length, 24 zero bytes} and its body. Sections may come in any order; a reader finds one
// by id and the first section of an id wins. The head's layout belongs to the user of the file.
//
// A reader holds one current section at a time: FindSection makes it current, and the typed reads walk
// its body until IsSectionEnd.

#include "common/FileBaseEx.h"
#include "common/SectionHead.h"

namespace common {

template <class File> class SectionFile : public FileBaseEx<File> {
public:
    using typename FileBaseEx<File>::ReadError;

    SectionFile(std::string name, int flags, int mode, StringConversion conversion = StringConversion::None)
        : FileBaseEx<File>(std::move(name), flags, mode, conversion) {}

    void ReadHead(FileHeadBytes& head) {
        this->Seek(0, File::SeekSet);
        if (this->Read(head.data(), head.size()) != head.size()) {
            throw ReadError(this->GetName());
        }
    }

    void WriteHead(const FileHeadBytes& head) {
        this->Seek(0, File::SeekSet);
        this->WriteBytes(head.data(), head.size());
    }

    // Reads section heads only, skipping the bodies; false when the chain ends before the id is found.
    bool FindSection(std::uint32_t id) {
        this->Seek(0, File::SeekSet);
        std::int64_t skip = FileHeadSize;
        for (;;) {
            this->Seek(skip, File::SeekCurrent);
            if (this->IsEof()) {
                return false;
            }
            SectionHead::Bytes bytes;
            if (this->Read(bytes.data(), bytes.size()) != bytes.size()) {
                throw ReadError(this->GetName());
            }
            const SectionHead head = SectionHead::FromBytes(bytes);
            if (head.id == id) {
                this->BeginSection(head.length);
                return true;
            }
            skip = head.length;
        }
    }

    // The body length of the current section, refused (ReadError) when the body would run past the end of the file:
    // a damaged head must not make the reader allocate what the file cannot hold. Call it right after FindSection.
    std::uint32_t GetSectionLengthInFile() {
        const std::uint32_t length = this->GetSectionLength();
        if (this->Seek(0, File::SeekCurrent) + std::int64_t{length} > this->Size()) {
            throw ReadError(this->GetName());
        }
        return length;
    }

    // Writes a section head at the current position; the body follows, counted from here.
    void WriteSectionHead(const SectionHead& head) {
        const SectionHead::Bytes bytes = head.ToBytes();
        this->WriteBytes(bytes.data(), bytes.size());
        this->BeginSection(head.length);
    }
};

} // namespace common
