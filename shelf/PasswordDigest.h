#pragma once
// Library passwords are kept only as salted, deliberately slow hashes in the crypt(3) form ("$y$...", yescrypt),
// which fits the text field of the library file where the clear password used to stand. A library file written
// with a clear password is turned into a hash when it is read.

#include <stdexcept>
#include <string>
#include <string_view>

namespace shelf {

class PasswordDigest {
public:
    // No hash could be made (no source of random salt, or the hashing method is missing).
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A new hash of the password with a fresh salt.
    static std::string Make(std::string_view password);
    // Whether a stored text is a hash of this form rather than a clear password.
    static bool IsDigest(std::string_view stored);
    // Whether the password is the one the stored hash was made from; comparison time does not depend on where the
    // texts differ.
    static bool Verify(std::string_view stored, std::string_view password);
};

} // namespace shelf
