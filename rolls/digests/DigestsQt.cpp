/*
 * Computes SHA-256 and HMAC-SHA256 with QtCore. Inputs are wrapped in QByteArrays that view the
 * caller's bytes without copying them. ToDigest then copies the resulting byte array into a
 * Digest, raising std::runtime_error when its size is not a digest's.
 */
#include "rolls/digests/Digests.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

// The bytes as they stand, not copied: they outlive each call.
QByteArray Bytes(const void* data, std::size_t size) {
    return QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The Qt calls return a byte array, not a status, so a size other than Digest's is the failure
// checked for here.
Digest ToDigest(const QByteArray& bytes, const char* what) {
    Digest digest{};
    if (bytes.size() != static_cast<qsizetype>(digest.size()))
        throw std::runtime_error(std::string(what) + " failed");
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

} // namespace

Digest Sha256(std::span<const std::uint8_t> bytes) {
    return ToDigest(
        QCryptographicHash::hash(Bytes(bytes.data(), bytes.size()), QCryptographicHash::Sha256),
        "SHA-256");
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
    // QMessageAuthenticationCode::hash takes the message first and the key second, the reverse of
    // this function's parameters.
    return ToDigest(QMessageAuthenticationCode::hash(Bytes(message.data(), message.size()),
                                                     Bytes(key.data(), key.size()),
                                                     QCryptographicHash::Sha256),
                    "HMAC-SHA256");
}
