/*
 * Makes and checks password hashes through crypt. Make and Verify share Hash: one passes a new
 * setting, the other the stored hash.
 */
#include "shelf/PasswordDigest.h"

#include <crypt.h>
#include <cstring>
#include <memory>

namespace shelf {

namespace {

constexpr const char* Method = "$y$";

// The hash of `password` with the salt and parameters of `setting`; empty when crypt refuses them.
std::string Hash(std::string_view password, const char* setting) {
    const std::string phrase(password);
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_rn(phrase.c_str(), setting, data.get(), sizeof(crypt_data));
    // Failure shows as null or as a text starting with an asterisk. The result is copied out
    // before the wipe, since hash points into data.
    std::string result = hash && hash[0] != '*' ? hash : "";
    explicit_bzero(data.get(), sizeof(crypt_data));
    return result;
}

} // namespace

std::string PasswordDigest::Make(std::string_view password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // A count of 0 selects the method's default cost, and null random bytes make the library fetch
    // its own.
    if (!crypt_gensalt_rn(Method, 0, nullptr, 0, setting, sizeof setting)) {
        throw Error("no salt for a password hash");
    }
    std::string hash = Hash(password, setting);
    if (hash.empty()) {
        throw Error("no password hash");
    }
    return hash;
}

bool PasswordDigest::IsDigest(std::string_view stored) {
    if (!stored.starts_with(Method)) {
        return false;
    }
    const std::string text(stored);
    return crypt_checksalt(text.c_str()) == CRYPT_SALT_OK;
}

bool PasswordDigest::Verify(std::string_view stored, std::string_view password) {
    const std::string setting(stored);
    // A crypt hash begins with its own salt and parameters, so it serves as the setting for the
    // new hash.
    const std::string hash = Hash(password, setting.c_str());
    if (hash.empty() || hash.size() != stored.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < hash.size(); ++i) {
        difference |= static_cast<unsigned char>(hash[i] ^ stored[i]);
    }
    return difference == 0;
}

} // namespace shelf
