/*
 * Finds sections in a sectioned file and rewrites the body of section 0 in coded form. Each step
 * opens the file by name and closes it again, so only head_, bodyOffset_ and key_ pass from one
 * step to the next. CodeSection writes the new head, reads the body through ReadSection, which has
 * FindSection set bodyOffset_, and writes the coded bytes back at that offset.
 */
#include "common/OutfileCoder.h"

#include "platform/win/LittleEndian.h"

#include <cstdio>
#include <memory>

namespace common {

namespace {

struct FileCloser {
    // unique_ptr calls this for a non-null pointer only, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

FilePointer OpenFile(const std::string& name, const char* mode) {
    return FilePointer(std::fopen(name.c_str(), mode));
}

// Closing is where buffered writes reach the file, so its failure is the write's failure.
bool CloseAfterWrite(FilePointer file) {
    // release() gives up ownership first; otherwise the deleter would close the same file a second
    // time.
    return std::fclose(file.release()) == 0;
}

} // namespace

OutfileCoder::OutfileCoder(std::string fileName) : fileName_(std::move(fileName)) {
    if (ReadHead()) {
        key_ = coder(HeadField(FieldBOffset) + HeadField(FieldAOffset));
    }
}

bool OutfileCoder::ReadHead() {
    const FilePointer file = OpenFile(fileName_, "rb");
    return file && std::fread(head_.data(), 1, head_.size(), file.get()) == head_.size();
}

bool OutfileCoder::FindSection(std::uint32_t id, SectionHead& head) {
    const FilePointer file = OpenFile(fileName_, "rb");
    if (!file || fseeko(file.get(), FileHeadSize, SEEK_SET) != 0) {
        return false;
    }
    SectionHead::Bytes bytes;
    while (std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) {
        const SectionHead current = SectionHead::FromBytes(bytes);
        if (current.id == id) {
            head = current;
            bodyOffset_ = ftello(file.get());
            return bodyOffset_ >= 0;
        }
        // The position is at the body here, so its length leads to the next head: a section at 256
        // with 100 body bytes has its body at 288 and the next head at 388. Seeking past the end
        // succeeds; the short read that follows ends the loop.
        if (fseeko(file.get(), current.length, SEEK_CUR) != 0) {
            return false;
        }
    }
    return false;
}

bool OutfileCoder::ReadSection(std::uint32_t id, std::vector<std::uint8_t>& buffer) {
    SectionHead head;
    if (!FindSection(id, head)) {
        return false;
    }
    const FilePointer file = OpenFile(fileName_, "rb");
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    const std::int64_t fileSize = ftello(file.get());
    // Checked before the resize, so that a damaged length cannot ask for up to 4 GB; the sum is
    // taken in 64 bits and does not wrap.
    if (fileSize < 0 || bodyOffset_ + static_cast<std::int64_t>(head.length) > fileSize ||
        fseeko(file.get(), bodyOffset_, SEEK_SET) != 0) {
        return false;
    }
    buffer.resize(head.length);
    return std::fread(buffer.data(), 1, buffer.size(), file.get()) == buffer.size();
}

bool OutfileCoder::CodeSection(std::uint32_t fieldB, std::uint32_t fieldA, std::uint32_t formatVersion) {
    if (!ReadHead() || HeadField(FormatVersionOffset) < 2) {
        return false;
    }
    SetHeadField(FormatVersionOffset, formatVersion);
    SetHeadField(FieldBOffset, fieldB);
    SetHeadField(FieldAOffset, fieldA);
    if (!WriteHead()) {
        return false;
    }

    std::vector<std::uint8_t> body;
    if (!ReadSection(CodeSectionId, body) || body.empty()) {
        return false;
    }
    coder(fieldB + fieldA).Apply(body.data(), body.size());

    // "r+b" keeps the rest of the file, where "wb" would empty it; the body keeps its length, so
    // the sections behind it stay in place.
    FilePointer file = OpenFile(fileName_, "r+b");
    if (!file || fseeko(file.get(), bodyOffset_, SEEK_SET) != 0 ||
        std::fwrite(body.data(), 1, body.size(), file.get()) != body.size()) {
        return false;
    }
    return CloseAfterWrite(std::move(file));
}

std::uint32_t OutfileCoder::HeadField(std::size_t offset) const {
    return win::LoadLittleEndian<std::uint32_t>(head_.data() + offset);
}

void OutfileCoder::SetHeadField(std::size_t offset, std::uint32_t value) {
    win::StoreLittleEndian(head_.data() + offset, value);
}

bool OutfileCoder::WriteHead() const {
    FilePointer file = OpenFile(fileName_, "r+b");
    if (!file || std::fwrite(head_.data(), 1, head_.size(), file.get()) != head_.size()) {
        return false;
    }
    return CloseAfterWrite(std::move(file));
}

} // namespace common
