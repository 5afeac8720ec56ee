#pragma once

#include <string>

namespace standin::world {

// The form an account's password is kept in: PBKDF2 over HMAC-SHA-256 with a random salt, written as
// "pbkdf2-sha256:<rounds>:<salt in hex>:<hash in hex>", so that neither the server's memory nor its database holds
// a password as it was typed.
std::string hashPassword(const std::string& password);
// Whether the password is the one the hash was made of; false for a hash in any other form.
bool passwordMatches(const std::string& hash, const std::string& password);

}  // namespace standin::world
