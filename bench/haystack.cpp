// SPDX-License-Identifier: MIT
// Haystack storage and the facts about its bytes that decide which peers can
// search it and what the memchr ceiling looks for.
#include "haystack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bench {

Haystack::Haystack(std::string name, std::vector<unsigned char> bytes)
    : name_(std::move(name)), storage_(std::move(bytes)) {
    std::array<bool, 256> seen{};
    for (unsigned char b : storage_) seen[b] = true;
    holdsZeroByte_ = seen[0];
    // The highest absent value: in text it is a non-ASCII byte, which keeps
    // the ceiling the same across text haystacks.
    for (int b = 255; b >= 0; --b) {
        if (!seen[static_cast<std::size_t>(b)]) {
            absentByte_ = static_cast<unsigned char>(b);
            break;
        }
    }
    storage_.push_back(0);
}

namespace {

[[noreturn]] void cannotRead(const std::filesystem::path& path, const char* why) {
    throw std::runtime_error("cannot read " + path.string() + ": " + why);
}

}  // namespace

// POSIX calls rather than a stream, so that a directory or a failed read
// says why in the words of the system.
std::vector<unsigned char> readWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannotRead(path, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) cannotRead(path, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) cannotRead(path, "it is a directory");
    if (!S_ISREG(status.st_mode)) cannotRead(path, "not a regular file");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) cannotRead(path, std::strerror(errno));
        if (got == 0) cannotRead(path, "it shrank while being read");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace bench
