#pragma once
// The file of the program loaders (local debugger and run-time kernel): a FileBase that, while decoding is
// switched on, passes every buffer it reads through the section decoder of the file. The decoder takes its
// key from the file's own head when the file is opened; a file without a readable head decodes with the
// zero key, which changes nothing. Only the instruction section is read with decoding on.

#include "common/FileBase.h"
#include "common/OutfileCoder.h"

namespace common {

class DecodingFileBase : public FileBase {
public:
    DecodingFileBase(std::string name, int flags, int mode);

    std::size_t Read(void* buffer, std::size_t size) override;
    void SetDecoding(bool on) { decoding_ = on; }
    bool IsDecoding() const { return decoding_; }

private:
    OutfileCoder decoder_;
    bool decoding_ = false;
};

} // namespace common
