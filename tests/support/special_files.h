#pragma once

// What may stand where a test expects a regular file.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace foliant::test {

/// Leaves a socket at `path`, on which nothing listens.
inline void MakeSocket(const std::filesystem::path& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  path.native().copy(address.sun_path, path.native().size());
  const int bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(socket);
  ASSERT_EQ(bound, 0);
}

}  // namespace foliant::test
