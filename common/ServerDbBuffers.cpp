/*
 * Gives each thread its own three blocks, allocated together and zeroed on the thread's first call
 * to one of the getters, then reused until the thread ends.
 */
#include "common/ServerDbBuffers.h"

#include <vector>

namespace common {

namespace {

struct Buffers {
    // Parentheses make the number a length; in braces it would be taken as an element.
    std::vector<std::uint8_t> answer = std::vector<std::uint8_t>(ServerDbBuffers::AnswerSize);
    std::vector<std::uint8_t> tableRequest = std::vector<std::uint8_t>(ServerDbBuffers::RequestSize);
    std::vector<std::uint8_t> sendRequest = std::vector<std::uint8_t>(ServerDbBuffers::RequestSize);
};

Buffers& ThreadBuffers() {
    thread_local Buffers buffers;
    return buffers;
}

} // namespace

dde::DdeBuffer ServerDbBuffers::Answer() {
    return ThreadBuffers().answer;
}
dde::DdeBuffer ServerDbBuffers::TableRequest() {
    return ThreadBuffers().tableRequest;
}
dde::DdeBuffer ServerDbBuffers::SendRequest() {
    return ThreadBuffers().sendRequest;
}

} // namespace common
