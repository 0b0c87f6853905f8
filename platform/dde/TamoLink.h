#pragma once
// The SCADA system's DDE client library, with the calls its users make. Sites and servers are named as in DDE;
// underneath, a request travels over the server site's Unix-domain socket (DdeSocketPath, DdeConnection).
//
// Unlike the original library every block is passed with its size: a request is never built past the end of its
// buffer, and an answer that does not fit the caller's buffer, or is not a well-formed block, is refused instead
// of written. Results:
//   ServiceRequest_data: the answer's length (> 0); NoAnswer when the server is not there, closed the connection,
//     gave no answer or missed the time-out; AnswerRefused when its answer does not fit or is malformed;
//     BadCall for an unknown site, a server name without socket or a request block that is not well formed.
//   ServicePoke_data: the server's result (non-zero = taken); NoAnswer, AnswerRefused or BadCall as above.

#include "platform/dde/DdeBlock.h"
#include "platform/dde/DdeServerSite.h"

#include <cstdint>

namespace dde {

constexpr int NoAnswer = 0;
constexpr int AnswerRefused = -1;
constexpr int BadCall = -2;

// Mode 0 opens a client site (the callback is not used); mode 1 serves the site under its name: requests that
// clients address to it reach the callback on the site's own thread. 0 when the site cannot be opened.
std::uint32_t InitSite(const char* siteName, int mode, DdeServerSite::Handler callback);
// Forgets the site; a served site stops serving before this returns. Unknown handles are ignored.
void CloseSite(std::uint32_t site);

// Writes an empty block (73-byte head, no item) into the buffer; a buffer shorter than the head is left alone.
void ConstructReq(DdeBuffer block);
// Appends one request item with `head.parameterSize` bytes of `data`; its status word goes out as 0. 1 when
// appended, 0 when the block is not one made by ConstructReq or the item does not fit (the block is unchanged).
int AddRequest(DdeBuffer block, DdeRequestDescriptor head, const void* data);
// Appends one answer item; with a status other than 0 the item carries no data. Results as above.
int AddRequest(DdeBuffer block, std::uint32_t word1, std::uint32_t command, std::uint32_t status, std::uint32_t length,
               const void* data);

int ServiceRequest_data(std::uint32_t site, const char* serverName, DdeConstBuffer request, DdeBuffer answer,
                        std::uint32_t timeoutMs);
int ServicePoke_data(std::uint32_t site, const char* serverName, DdeConstBuffer request, std::uint32_t timeoutMs);

} // namespace dde
